/*
 * Checks the runtime's binary streams, text lists saved to files, and the file-replacement
 * routines. Memory, string and file streams are written with fixed-width little-endian values and
 * read back. A short read must raise EReadError rather than return part of a value. File failures
 * are checked for their exception type and, through FileFaultOf, for the path, errno and
 * read/read-only flags they carry. The replacement tests write through WriteFileBytesAtomically
 * and TFileReplacement into a per-test scratch folder, then list that folder to prove that only
 * the expected files remain.
 */
#include "platform/rtl/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "tests/support/FileRights.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

using namespace zorvy;

namespace {

// Gives each file test its own scratch folder; Path(name) resolves a name inside it, and Path("")
// is the folder itself, which later tests read and list.
class RtlFileStreams : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return folder_.Path(name); }

  private:
    test::ScratchFolder folder_{"zorvy-streams"};
};

} // namespace

TEST(RtlStreams, LittleEndianValuesRoundTrip) {
    TMemoryStream s;
    s.WriteInt8(-2);
    s.WriteUInt16(0xBEEF);
    s.WriteInt32(-123456);
    s.WriteInt64(std::numeric_limits<int64_t>::min());
    s.WriteSingle(1.5f);
    s.WriteDouble(-0.1);
    s.WriteBytes("xyz");
    // Thirty bytes: each value takes exactly its type's width, and the three raw bytes carry no
    // length prefix.
    EXPECT_EQ(s.GetSize(), 1 + 2 + 4 + 8 + 4 + 8 + 3);
    // 0xBEEF starts at offset 1, after the one-byte Int8, and its low byte 0xEF comes first.
    EXPECT_EQ(s.Memory()[1], 0xEF); // little-endian
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt8(), -2);
    EXPECT_EQ(s.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(s.ReadInt32(), -123456);
    EXPECT_EQ(s.ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(s.ReadSingle(), 1.5f);
    EXPECT_EQ(s.ReadDouble(), -0.1);
    EXPECT_EQ(s.ReadBytes(3), "xyz");
}

TEST(RtlStreams, ExtendedFloatsUseThe80BitLayout) {
    struct Case {
        double value;
        uint8_t bytes[10];
    } cases[] = {{1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
                 {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
                 {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
                 {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}}};
    // Each case is checked both ways: the double's ten-byte encoding must match the table, and
    // decoding the table must give the double back exactly.
    for (const Case& c : cases) {
        uint8_t bytes[10];
        DoubleToExtended(c.value, bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 10), std::vector<uint8_t>(c.bytes, c.bytes + 10))
            << c.value;
        EXPECT_EQ(ExtendedToDouble(c.bytes), c.value);
    }
    // These values, the subnormals 1e-310 and 5e-324 and the largest double among them, must come
    // back unchanged after a write and read through the ten-byte format.
    for (double v : {0.1, -123456.789, 1e-310, 1.7976931348623157e308, 98.89, 5e-324}) {
        TMemoryStream s;
        s.WriteExtended(v);
        s.SetPosition(0);
        EXPECT_EQ(s.ReadExtended(), v);
    }
    uint8_t nan[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
    // Patterns with no finite double equivalent must decode to NaN or infinity.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(nan)));
    uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}; // beyond double range
    EXPECT_TRUE(std::isinf(ExtendedToDouble(huge)));
}

TEST(RtlStreams, ShortReadsRaiseStreamReadError) {
    TMemoryStream s;
    s.WriteUInt16(7);
    s.SetPosition(0);
    try {
        // Four bytes are asked for and only two are present, so the read throws instead of
        // returning part of a value.
        s.ReadUInt32();
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
    s.SetPosition(0);
    EXPECT_THROW(s.ReadBytes(1'000'000'000'000), EReadError); // a corrupt length never allocates
    // A negative count is refused the same way.
    EXPECT_THROW(s.ReadBytes(-1), EReadError);
    EXPECT_EQ(s.Seek(-5, soBeginning), 0); // a seek before the start is refused
    // Seeking zero from the end yields the size, the two bytes of the single UInt16.
    EXPECT_EQ(s.Seek(0, soEnd), 2);

    TStringStream text("abc");
    // Unlike the numeric reads, ReadString stops at the end of the data and returns the three
    // bytes present without raising.
    EXPECT_EQ(text.ReadString(10), "abc");
    // The read left the position at 3, so this write appends.
    text.WriteString("de");
    EXPECT_EQ(text.DataString(), "abcde");
    // Shrinking the size cuts the data and moves the position, which was 5, back to the new end.
    text.SetSize(1);
    EXPECT_EQ(text.DataString(), "a");
    EXPECT_EQ(text.GetPosition(), 1);
}

TEST_F(RtlFileStreams, FileStreamsAndStringListFiles) {
    {
        TFileStream out(Path("data.bin"), fmCreate);
        out.WriteInt32(42);
        out.WriteExtended(2.5);
    }
    TFileStream in(Path("data.bin"), fmOpenRead);
    // 14 bytes: the 4-byte Int32 plus the 10-byte extended value.
    EXPECT_EQ(in.GetSize(), 14);
    EXPECT_EQ(in.ReadInt32(), 42);
    EXPECT_EQ(in.ReadExtended(), 2.5);
    // Both reads left the position at the end of the file, so one more byte cannot be read.
    EXPECT_THROW(in.ReadUInt8(), EReadError);

    TMemoryStream copy;
    copy.LoadFromFile(Path("data.bin"));
    EXPECT_EQ(copy.GetSize(), 14);
    TMemoryStream slice;
    copy.SetPosition(4);
    // With the source at position 4, ten bytes remain, and the slice receives all ten.
    slice.CopyFrom(copy, 10);
    EXPECT_EQ(slice.GetSize(), 10);

    try {
        TFileStream missing(Path("missing.bin"), fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        // rfind(..., 0) == 0 checks that the message starts with the quoted path; text after the
        // closing period is allowed.
        EXPECT_EQ(e.Message().rfind("Cannot open file \"" + Path("missing.bin") + "\".", 0), 0u)
            << e.Message();
    }
    // Creating a file in a folder that does not exist is reported as a create error, not an open
    // error.
    EXPECT_THROW(TFileStream(Path("no/such/dir.bin"), fmCreate), EFCreateError);
    EXPECT_THROW(ReadFileBytes(Path("")), EFOpenError); // a folder is not a file

    TStringList lines;
    lines.Add("第一行");
    lines.Add("two");
    lines.SaveToFile(Path("lines.txt"));
    // SaveToFile writes UTF-8 text as is, with a plain line feed after every line, the last one
    // included.
    EXPECT_EQ(ReadFileBytes(Path("lines.txt")), "第一行\ntwo\n");
    // These bytes are not valid UTF-8 and end their first line with CR LF; LoadFromFile must split
    // at it and give a first line equal to the text the next check expects.
    WriteFileBytesAtomically(Path("gbk.txt"), "\xB5\xDA\xD2\xBB\r\nx");
    TStringList loaded;
    loaded.LoadFromFile(Path("gbk.txt"));
    EXPECT_EQ(loaded.Get(0), "第一");
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_THROW(loaded.LoadFromFile(Path("absent.txt")), EFOpenError);
    EXPECT_EQ(loaded.GetCount(), 2); // a failed load keeps what was there
}

// A file error carries the file and the system's reason, whichever layer raised it, so that a window can
// word the cause itself; whether the file was to be read, and whether it is an existing file that may
// not be written, come with them.
TEST_F(RtlFileStreams, FileErrorsCarryTheFileAndTheSystemsReason) {
    namespace fs = std::filesystem;
    std::ofstream(Path("kept.txt")) << "old";
    // Mode 0444 makes kept.txt an existing file that may not be written, the one case below
    // expected to set ReadOnlyFile.
    fs::permissions(Path("kept.txt"), fs::perms(0444));
    std::ofstream(Path("secret.ini")) << "[a]\nk=1\n";
    // With no permission bits at all, reading the settings file fails with EACCES.
    fs::permissions(Path("secret.ini"), fs::perms::none);
    // blocker is a plain file, so creating a folder beneath it fails with ENOTDIR.
    std::ofstream(Path("blocker")) << "x";
    fs::create_directory(Path("folder"));
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string path;
        int error;
        bool reading, readOnlyFile;
    };
    const Case cases[] = {
        {"a missing file opened", [&] { TFileStream(Path("missing"), fmOpenRead); }, Path("missing"), ENOENT,
         true, false},
        {"a folder read as a file", [&] { ReadFileBytes(Path("folder")); }, Path("folder"), EISDIR, true,
         false},
        {"a file made in a missing folder", [&] { TFileStream(Path("no/x"), fmCreate); }, Path("no/x"),
         ENOENT, false, false},
        {"a read-only file replaced", [&] { WriteFileBytesAtomically(Path("kept.txt"), "new"); },
         Path("kept.txt"), EACCES, false, true},
        {"an unreadable settings file read", [&] { TIniFile(Path("secret.ini")).ReadString("a", "k", ""); },
         Path("secret.ini"), EACCES, true, false},
        {"a settings file written in a missing folder",
         [&] { TIniFile(Path("no/s.ini")).WriteString("a", "k", "v"); }, Path("no/s.ini"), ENOENT, false,
         false},
        {"a folder made under a file", [&] { MakeFolder(Path("blocker/sub")); }, Path("blocker/sub"), ENOTDIR,
         false, false},
    };
    test::OrdinaryFileRights rights;
    for (const Case& c : cases) {
        try {
            // Each call must throw; one that returns is recorded as a failure, and the loop goes
            // on.
            c.call();
            ADD_FAILURE() << c.what << ": nothing was raised";
        } catch (const std::exception& e) {
            // FileFaultOf looks for fault data whatever exception type was thrown; a null result
            // means none was carried, and the assertion then ends the test.
            const TFileFault* fault = FileFaultOf(e);
            ASSERT_NE(fault, nullptr) << c.what << ": " << e.what();
            EXPECT_EQ(fault->Path, c.path) << c.what;
            EXPECT_EQ(fault->Error, c.error) << c.what << ": " << e.what();
            EXPECT_EQ(fault->Reading, c.reading) << c.what;
            EXPECT_EQ(fault->ReadOnlyFile, c.readOnlyFile) << c.what;
        }
    }
}

// A file replaced whole stays the user's file in every way but its bytes: its permissions, a link that
// led to it, and a file of another program that happens to bear the temporary's name, all kept; a name
// that fits is written however little room it leaves for the temporary's mark.
TEST_F(RtlFileStreams, AReplacedFileKeepsItsPermissionsItsLinkAndItsNeighbours) {
    namespace fs = std::filesystem;
    std::ofstream(Path("private.ini")) << "old";
    fs::permissions(Path("private.ini"), fs::perms(0640));
    // Replacing a 0640 file must leave mode 0640 on the new content.
    WriteFileBytesAtomically(Path("private.ini"), "new");
    EXPECT_EQ(ReadFileBytes(Path("private.ini")), "new");
    EXPECT_EQ(fs::status(Path("private.ini")).permissions(), fs::perms(0640));

    std::ofstream(Path("real.Txt")) << "old";
    fs::create_symlink(Path("real.Txt"), Path("link.Txt"));
    // Writing through the link must update its target and leave link.Txt a symlink, not a regular
    // file.
    WriteFileBytesAtomically(Path("link.Txt"), "new");
    EXPECT_TRUE(fs::is_symlink(Path("link.Txt")));
    EXPECT_EQ(ReadFileBytes(Path("real.Txt")), "new");

    // A file left under a name built from this file's name and this process's id must be neither
    // overwritten nor removed by the save.
    const std::string neighbour = Path("mine.ini.tmp-" + std::to_string(getpid()));
    std::ofstream(neighbour) << "another program's";
    WriteFileBytesAtomically(Path("mine.ini"), "[a]\n");
    EXPECT_EQ(ReadFileBytes(Path("mine.ini")), "[a]\n");
    EXPECT_EQ(ReadFileBytes(neighbour), "another program's");

    // NAME_MAX - 4 letters plus the four of ".Txt" make a name exactly NAME_MAX long (255 on
    // Linux), so nothing can be appended to it.
    const std::string longest = Path(std::string(NAME_MAX - 4, 'n') + ".Txt");
    WriteFileBytesAtomically(longest, "02 05 10 27 29 33\r\n");
    EXPECT_EQ(ReadFileBytes(longest), "02 05 10 27 29 33\r\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path("")))
        names.push_back(entry.path().filename().string());
    // The six are private.ini, real.Txt, link.Txt, mine.ini, the neighbour and the long name; a
    // leftover temporary would make seven.
    EXPECT_EQ(names.size(), 6u) << "only the files written and the neighbour";
}

// A replacement given up removes what it wrote and nothing else: the old file stays, and a file another
// program moved to the temporary's name meanwhile stays too.
TEST_F(RtlFileStreams, AReplacementGivenUpRemovesOnlyItsOwnTemporaryFile) {
    namespace fs = std::filesystem;
    std::ofstream(Path("mine.ini")) << "old";
    std::string temporary;
    {
        TFileReplacement given(Path("mine.ini"));
        // The write succeeds but Commit is never called, so leaving this scope gives the
        // replacement up.
        ASSERT_TRUE(given.Write("half", 4));
        for (const auto& entry : fs::directory_iterator(Path("")))
            if (entry.path().filename() != "mine.ini") temporary = entry.path().string();
        ASSERT_FALSE(temporary.empty());
        std::ofstream(Path("theirs")) << "another program's";
        // Another file now holds the temporary's name, so giving up must not delete whatever that
        // name points to.
        fs::rename(Path("theirs"), temporary);
    }
    EXPECT_EQ(ReadFileBytes(Path("mine.ini")), "old");
    EXPECT_EQ(ReadFileBytes(temporary), "another program's");
    {
        // A second give-up, with nothing moved into its way, removes its own temporary.
        TFileReplacement given(Path("mine.ini"));
        ASSERT_TRUE(given.Write("half", 4));
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path("")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "the old file and the other program's";
    EXPECT_EQ(ReadFileBytes(Path("mine.ini")), "old");
}
