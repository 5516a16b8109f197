#pragma once
// A file named by the folder it lies in, held open, and its name there: what a save works on once the
// folders of its path were judged, so that nothing put in a folder's place meanwhile can redirect it.
#include <string>

namespace zorvy {

struct TFileAt {
    int Folder = -1;  // the folder, open (O_PATH will do); not owned: whoever opened it closes it
    std::string Name; // the file's name in that folder, without a slash
    std::string Path; // the whole name, as the user is told it
};

} // namespace zorvy
