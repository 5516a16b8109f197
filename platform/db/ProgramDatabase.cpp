/*
 * Keeps the registered provider in an atomic pointer, stored by RegisterProgramDatabase and loaded
 * by ProgramDatabase, without owning it.
 */
#include "platform/db/ProgramDatabase.h"

#include <atomic>

namespace zorvy {
namespace {

std::atomic<const TProgramDatabase*> provider{nullptr};

} // namespace

void RegisterProgramDatabase(const TProgramDatabase* database) {
    provider.store(database);
}

const TProgramDatabase* ProgramDatabase() {
    return provider.load();
}

} // namespace zorvy
