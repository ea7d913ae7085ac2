// package.ini as vigsim-setup reads it: the [Files] keys per architecture, their renames, the
// checks that keep a driver directory consistent, the registry sections, and the reference package
// itself.

#include "PackageDescription.h"
#include "IniText.h"
#include "RegistryValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vigsim {
namespace {

// The description is read only from text that parsed, so `error` comes from whichever stage
// stopped first. Tests that pass the same `out` twice rely on a successful read replacing its
// lists.
bool Read(const std::string& text, PackageDescription& out, std::string& error)
{
    IniText ini;
    return ParseIniText(text, ini, error) && ReadPackageDescription(ini, out, error);
}

// A package whose [Files] section holds `files`; its first line is line 7 of the text.
std::string WithFiles(const std::string& files)
{
    // PXDRV.DLL is both driver file and config file and T.DAT is the data file, so `files` has to
    // install these two names in both directories before the package is accepted.
    return "[Driver]\n"
           "Name = Test Driver\n"
           "DriverFile = PXDRV.DLL\n"
           "ConfigFile = PXDRV.DLL\n"
           "DataFile = T.DAT\n"
           "[Files]\n" +
           files;
}

// The driver's own files, for cases about other lines (listed last, so those keep lines 7 on).
const std::string kRoleFiles = "File = T.DAT\nBinary = PXDRV.DLL\n";

// "SOURCE > TARGET" of each binary the architecture's build supplies.
std::vector<std::string> Copies(const PackageDescription& package, Bitness bitness)
{
    // Keeps the order BinariesFor() gives, so comparing two such lists checks the order as well as
    // the names.
    std::vector<std::string> copies;
    for (const BinaryFile& binary : package.BinariesFor(bitness))
        copies.push_back(binary.source + " > " + binary.target);
    return copies;
}

using Names = std::vector<std::string>;

// One accepted [Files] body and the copies expected from it, in order. A line without an arrow
// still shows both sides, as in "PXDRV.DLL > PXDRV.DLL".
struct AcceptedCase {
    const char* what;
    std::string files;
    Names copies64;
    Names copies32;
};

// Checks that Binary adds a copy for both architectures, while Binary64 and Binary32 add one for
// theirs alone. "Binary32 = vigcore32.dll > vigcore.dll" puts "vigcore32.dll > vigcore.dll" in the
// 32-bit list only, and the 64-bit list may install its own vigcore.dll because installed names
// need to be unique only within one directory.
TEST(PackageFiles, BinaryKeysSelectArchitectureAndName)
{
    // Rows built on kRoleFiles expect PXDRV.DLL first, since its line comes before the ones under
    // test. Only installed names must differ, so one built file may appear several times as a
    // source.
    const AcceptedCase cases[] = {
        {"Binary goes to both",
         "Binary = PXDRV.DLL\nFile = T.DAT\n",
         {"PXDRV.DLL > PXDRV.DLL"},
         {"PXDRV.DLL > PXDRV.DLL"}},
        {"one name per architecture",
         kRoleFiles + "Binary64 = PXUSR64.DLL\nBinary32 = PXUSR32.DLL\n",
         {"PXDRV.DLL > PXDRV.DLL", "PXUSR64.DLL > PXUSR64.DLL"},
         {"PXDRV.DLL > PXDRV.DLL", "PXUSR32.DLL > PXUSR32.DLL"}},
        {"renamed build, same installed name in both directories",
         kRoleFiles + "Binary64 = vigcore.dll\nBinary32 = vigcore32.dll > vigcore.dll\n",
         {"PXDRV.DLL > PXDRV.DLL", "vigcore.dll > vigcore.dll"},
         {"PXDRV.DLL > PXDRV.DLL", "vigcore32.dll > vigcore.dll"}},
        {"the arrow needs no blanks, keys ignore case",
         kRoleFiles + "binary32 = a32.dll>a.dll\nBINARY64 = a64.dll \t>\t a.dll\n",
         {"PXDRV.DLL > PXDRV.DLL", "a64.dll > a.dll"},
         {"PXDRV.DLL > PXDRV.DLL", "a32.dll > a.dll"}},
        {"Binary may rename for both",
         kRoleFiles + "Binary = BUILT.DLL > SHIPPED.DLL\n",
         {"PXDRV.DLL > PXDRV.DLL", "BUILT.DLL > SHIPPED.DLL"},
         {"PXDRV.DLL > PXDRV.DLL", "BUILT.DLL > SHIPPED.DLL"}},
        {"one build copied under each architecture's name",
         kRoleFiles + "Binary64 = SAME.DLL > A64.DLL\nBinary32 = SAME.DLL > A32.DLL\n",
         {"PXDRV.DLL > PXDRV.DLL", "SAME.DLL > A64.DLL"},
         {"PXDRV.DLL > PXDRV.DLL", "SAME.DLL > A32.DLL"}},
        {"driver file built under two names",
         "File = T.DAT\nBinary64 = PXDRV.DLL\nBinary32 = PXDRV32.DLL > PXDRV.DLL\n",
         {"PXDRV.DLL > PXDRV.DLL"},
         {"PXDRV32.DLL > PXDRV.DLL"}},
        {"one build installed under several names",
         kRoleFiles + "Binary = PXDRV.DLL > NOEXPORT.DLL\nBinary64 = PXDRV.DLL > SPARE.DLL\n",
         {"PXDRV.DLL > PXDRV.DLL", "PXDRV.DLL > NOEXPORT.DLL", "PXDRV.DLL > SPARE.DLL"},
         {"PXDRV.DLL > PXDRV.DLL", "PXDRV.DLL > NOEXPORT.DLL"}},
        {"into a sub-folder, beside a file of the same name in the directory",
         kRoleFiles + "Binary = PXLMW.DLL > SUB\\PXLMW.DLL\nBinary = PXLMW.DLL\nBinary32 = B32.DLL>Other\\b.dll\n",
         {"PXDRV.DLL > PXDRV.DLL", "PXLMW.DLL > SUB\\PXLMW.DLL", "PXLMW.DLL > PXLMW.DLL"},
         {"PXDRV.DLL > PXDRV.DLL", "PXLMW.DLL > SUB\\PXLMW.DLL", "PXLMW.DLL > PXLMW.DLL", "B32.DLL > Other\\b.dll"}},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.what);
        PackageDescription package;
        std::string error;
        // ASSERT leaves the whole test when a row is refused, because its lists would mean
        // nothing; a wrong list below fails its own row and lets the others run.
        ASSERT_TRUE(Read(WithFiles(c.files), package, error)) << error;
        EXPECT_EQ(Copies(package, Bitness::Bit64), c.copies64);
        EXPECT_EQ(Copies(package, Bitness::Bit32), c.copies32);
    }
}

// The text puts a Binary64 line ahead of the File line on purpose: the result must still start
// with the File entries, followed by the binaries in the order of their lines.
TEST(PackageFiles, EachDirectoryReceivesFilesThenItsBinaries)
{
    PackageDescription package;
    std::string error;
    ASSERT_TRUE(Read(WithFiles("Binary64 = vigcore.dll\n"
                               "File = T.DAT\n"
                               "Binary32 = vigcore32.dll > vigcore.dll\n"
                               "Binary = PXDRV.DLL\n"
                               "Binary32 = PXUSR32.DLL\n"),
                     package, error))
        << error;
    // These are installed names, so the 32-bit list shows vigcore.dll where the build is called
    // vigcore32.dll.
    EXPECT_EQ(package.FilesFor(Bitness::Bit64), (Names{"T.DAT", "vigcore.dll", "PXDRV.DLL"}));
    EXPECT_EQ(package.FilesFor(Bitness::Bit32), (Names{"T.DAT", "vigcore.dll", "PXDRV.DLL", "PXUSR32.DLL"}));
}

// A sub-folder stays part of the installed name. SUB\T.INI comes from a File line and reaches both
// directories, while SUB\L.DLL comes from a Binary64 line and is absent from the 32-bit list.
TEST(PackageFiles, SubFolderFilesAreAmongTheDirectorysFiles)
{
    PackageDescription package;
    std::string error;
    ASSERT_TRUE(
        Read(WithFiles("File = T.DAT\nFile = SUB\\T.INI\nBinary = PXDRV.DLL\nBinary64 = PXLMW.DLL > SUB\\L.DLL\n"),
             package, error))
        << error;
    EXPECT_EQ(package.files, (Names{"T.DAT", "SUB\\T.INI"}));
    EXPECT_EQ(package.FilesFor(Bitness::Bit64), (Names{"T.DAT", "SUB\\T.INI", "PXDRV.DLL", "SUB\\L.DLL"}));
    EXPECT_EQ(package.FilesFor(Bitness::Bit32), (Names{"T.DAT", "SUB\\T.INI", "PXDRV.DLL"}));
}

// `error` is the complete expected message. `files` is a [Files] body where the test wraps it in
// WithFiles(), but a whole package text in SectionsAndTheirLists.
struct RejectedCase {
    std::string files;
    std::string error;
};

TEST(PackageFiles, RejectsWhatWouldBreakADriverDirectory)
{
    // The longer message belongs to Binary lines that hold an arrow. Without an arrow, and on File
    // lines even with one, the expected text ends after "not a plain file name".
    const std::string kRenameError =
        "line 7: not a plain file name (expected \"BUILT NAME > [FOLDER\\]INSTALLED NAME\")";
    const RejectedCase cases[] = {
        // Renames: both sides are plain file names.
        {"Binary64 = a.dll >\n" + kRoleFiles, kRenameError},
        {"Binary32 = > a.dll\n" + kRoleFiles, kRenameError},
        {"Binary32 = a.dll > b.dll > c.dll\n" + kRoleFiles, kRenameError},
        {"Binary64 = sub\\a.dll > a.dll\n" + kRoleFiles, kRenameError},
        {"Binary32 = a32.dll > ..\n" + kRoleFiles, kRenameError},
        {"Binary = a.dll > C:a.dll\n" + kRoleFiles, kRenameError},
        {"Binary64 =\n" + kRoleFiles, "line 7: not a plain file name"},
        {"Binary32 = ../a.dll\n" + kRoleFiles, "line 7: not a plain file name"},
        // Sub-folders: one level, plain names; a built name is plain.
        {"Binary = a.dll > sub\\deeper\\a.dll\n" + kRoleFiles, kRenameError},
        {"Binary = a.dll > \\a.dll\n" + kRoleFiles, kRenameError},
        {"Binary = a.dll > sub\\\n" + kRoleFiles, kRenameError},
        {"Binary = a.dll > ..\\a.dll\n" + kRoleFiles, kRenameError},
        {"Binary = a.dll > s:b\\a.dll\n" + kRoleFiles, kRenameError},
        {"Binary = a.dll > sub/a.dll\n" + kRoleFiles, kRenameError},
        {"Binary = sub\\a.dll\n" + kRoleFiles, "line 7: not a plain file name"},
        {"File = sub\\deeper\\A.TXT\n" + kRoleFiles, "line 7: not a plain file name"},
        {"File = ..\\A.TXT\n" + kRoleFiles, "line 7: not a plain file name"},
        {"File = SUB\\T.INI\nBinary = x.dll > sub\\t.ini\n" + kRoleFiles, "line 8: \"sub\\t.ini\" listed twice"},
        {"Binary = a.dll > SUB\\a.dll\nBinary64 = b.dll > sub\\A.DLL\n" + kRoleFiles,
         "line 8: \"sub\\A.DLL\" listed twice"},
        {"Binary = a.dll > SUB\\a.dll\nBinary32 = b.dll > sub\n" + kRoleFiles,
         "\"SUB\" is installed as a file and used as a folder"},
        // Text files are never renamed.
        {"File = A.TXT > B.TXT\n" + kRoleFiles, "line 7: not a plain file name"},
        {"Binary128 = a.dll\n" + kRoleFiles, "line 7: unknown key \"Binary128\" in [Files]"},
        // Installed names: once per driver directory.
        {"Binary64 = a.dll\nBinary64 = A.DLL\n" + kRoleFiles, "line 8: \"A.DLL\" listed twice"},
        {"Binary = a.dll\nBinary32 = a32.dll > a.dll\n" + kRoleFiles, "line 8: \"a.dll\" listed twice"},
        {"Binary32 = a32.dll > a.dll\nBinary = a.dll\n" + kRoleFiles, "line 8: \"a.dll\" listed twice"},
        {"Binary64 = x.dll > a.dll\nBinary64 = y.dll > a.dll\n" + kRoleFiles, "line 8: \"a.dll\" listed twice"},
        {"File = A.DLL\nBinary32 = a32.dll > a.dll\n" + kRoleFiles, "line 8: \"a.dll\" listed twice"},
        {"Binary64 = a.dll\nFile = a.dll\n" + kRoleFiles, "line 8: \"a.dll\" listed twice"},
        {"File = T.DAT\nFile = t.dat\nBinary = PXDRV.DLL\n", "line 8: \"t.dat\" listed twice"},
        // One build under one name twice is one installed name twice.
        {"Binary = a.dll > b.dll\nBinary64 = a.dll > B.dll\n" + kRoleFiles, "line 8: \"B.dll\" listed twice"},
        // The driver's own files reach every driver directory.
        {"File = T.DAT\n", "\"PXDRV.DLL\" is not listed in [Files]"},
        {"File = T.DAT\nBinary64 = PXDRV.DLL\n",
         "\"PXDRV.DLL\" is not listed in [Files] for the 32-bit driver directory"},
        {"File = T.DAT\nBinary32 = PXDRV32.DLL > PXDRV.DLL\n",
         "\"PXDRV.DLL\" is not listed in [Files] for the 64-bit driver directory"},
        {"Binary = PXDRV.DLL\nBinary64 = T.DAT\n",
         "\"T.DAT\" is not listed in [Files] for the 32-bit driver directory"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.files);
        // A new package and message for each row, so nothing left by the previous row can satisfy
        // the comparison.
        PackageDescription package;
        std::string error;
        EXPECT_FALSE(Read(WithFiles(c.files), package, error));
        EXPECT_EQ(error, c.error);
    }
}

// A role file is looked up by its full installed name, so SUB\PXDRV.DLL does not stand in for
// PXDRV.DLL. The message names no directory because the file is missing from both.
TEST(PackageFiles, TheDriversOwnFilesLieInTheDirectoryItself)
{
    PackageDescription package;
    std::string error;
    EXPECT_FALSE(Read(WithFiles("File = T.DAT\nBinary = PXDRV.DLL > SUB\\PXDRV.DLL\n"), package, error));
    EXPECT_EQ(error, "\"PXDRV.DLL\" is not listed in [Files]");
}

// Once HelpFile is given, it is held to the same rule as the driver's other files. Binary32 alone
// leaves the 64-bit directory without HELP.CHM; adding "HELP64.CHM > HELP.CHM" for 64-bit cures
// that, since the installed name is what counts.
TEST(PackageFiles, HelpFileMustReachBothDirectories)
{
    const std::string head = "[Driver]\nName = D\nDriverFile = PXDRV.DLL\nConfigFile = PXDRV.DLL\n"
                             "DataFile = T.DAT\nHelpFile = HELP.CHM\n"
                             "[Files]\nFile = T.DAT\nBinary = PXDRV.DLL\n";
    PackageDescription package;
    std::string error;
    EXPECT_FALSE(Read(head + "Binary32 = HELP.CHM\n", package, error));
    EXPECT_EQ(error, "\"HELP.CHM\" is not listed in [Files] for the 64-bit driver directory");
    EXPECT_TRUE(Read(head + "Binary32 = HELP.CHM\nBinary64 = HELP64.CHM > HELP.CHM\n", package, error)) << error;
}

TEST(PackageFiles, AtMostSixtyFourEntries)
{
    std::string files = kRoleFiles;
    // kRoleFiles holds two entries and i runs from 2 to 63, adding 62 more for 64 in all. Odd
    // numbers go to Binary32 and even ones to Binary64, and the number keeps each name unique.
    for (int i = 2; i < 64; ++i) files += (i % 2 ? "Binary32 = B" : "Binary64 = B") + std::to_string(i) + ".DLL\n";
    PackageDescription package;
    std::string error;
    ASSERT_TRUE(Read(WithFiles(files), package, error)) << error;
    // The limit covers File and Binary lines of both architectures together: neither directory
    // receives 64 files here.
    EXPECT_EQ(package.files.size() + package.binaries.size(), 64u);

    EXPECT_FALSE(Read(WithFiles(files + "Binary64 = ONEMORE.DLL\n"), package, error));
    EXPECT_EQ(error, "line 71: too many files");
}

TEST(PackageText, OtherSectionsAndLines)
{
    const RejectedCase cases[] = {
        {"", "\"PXDRV.DLL\" is not listed in [Files]"},
        {kRoleFiles + "[Printers]\nPrinter = A\\B, USB001\n", "line 10: not a valid printer name"},
        {kRoleFiles + "[Printers]\nPrinter = A, USB001\nPrinter = a, USB002\n", "line 11: printer listed twice"},
        {kRoleFiles + "[Ports]\nPort = USB001\nPort = usb001\n", "line 11: port listed twice"},
        {kRoleFiles + "File = caf\xc3\xa9.txt\n", "line 9: only printable ASCII is allowed"},
        {kRoleFiles + "File\n", "line 9: expected \"key = value\""},
        {kRoleFiles + "[Files\n", "line 9: malformed section header"},
        {kRoleFiles + "; " + std::string(kMaxIniLine - 1, 'x') + "\n", "line 9: line too long"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.files);
        PackageDescription package;
        std::string error;
        EXPECT_FALSE(Read(WithFiles(c.files), package, error));
        EXPECT_EQ(error, c.error);
    }

    PackageDescription package;
    std::string error;
    EXPECT_FALSE(Read("[Driver]\nName = D\nDataFile = T.DAT\nDataFile = T.DAT\n", package, error));
    EXPECT_EQ(error, "line 4: \"DataFile\" given twice");
    EXPECT_FALSE(
        Read("[Driver]\nName = D\nDriverFile = A.DLL\nConfigFile = A.DLL\nDataFile = T.DAT\n", package, error));
    EXPECT_EQ(error, "section [Files] is missing");
}

// A semicolon starts a comment after a blank or at the start of a line. "A;B.TXT" therefore stays
// whole, "X.DLL ; renamed" loses its tail, and the line for Y.DLL adds nothing.
TEST(PackageText, CommentsNeedABlankBefore)
{
    PackageDescription package;
    std::string error;
    const std::string files = kRoleFiles + "File = A;B.TXT\nBinary32 = X32.DLL > X.DLL ; renamed\n; Binary = Y.DLL\n";
    ASSERT_TRUE(Read(WithFiles(files), package, error)) << error;
    EXPECT_EQ(package.files, (Names{"T.DAT", "A;B.TXT"}));
    EXPECT_EQ(Copies(package, Bitness::Bit32), (Names{"PXDRV.DLL > PXDRV.DLL", "X32.DLL > X.DLL"}));
}

// "KEY | NAME | sz:TEXT" or "KEY | NAME | dword:DECIMAL".
std::string Described(const RegistryValue& value)
{
    // Writes the type in lower case and numbers in decimal, so different spellings of one value
    // compare equal: "dword:0X1f" and "DWORD:31" would both show as "dword:31".
    return value.key + " | " + value.name + " | " +
           (value.type == RegistryType::Dword ? "dword:" + std::to_string(value.number) : "sz:" + value.text);
}

Names Described(const std::vector<RegistryValue>& values)
{
    Names described;
    for (const RegistryValue& value : values) described.push_back(Described(value));
    return described;
}

// A package with a registry section holding `lines`; their first line is line 10 of the text.
std::string WithRegistry(const std::string& lines, const std::string& section = "Registry")
{
    // The [Files] part is complete and valid, so an error can come only from the registry lines.
    // "Registry" fills machineValues and "UserRegistry" fills userValues.
    return WithFiles(kRoleFiles + "[" + section + "]\n" + lines);
}

// Expected when a line has fewer than two "|" marks. With two of them the fields can be told
// apart, and a bad one gets its own message from those below or a text written out in the case.
const std::string kSyntaxError =
    "expected \"KEY PATH | VALUE NAME | sz:TEXT\" or \"KEY PATH | VALUE NAME | dword:NUMBER\"";
const std::string kOutsideError = "key path must name a key under \"Software\\NORVA\\\"";
const std::string kNumberError = "\"dword:\" needs a 32-bit number, decimal or hexadecimal after \"0x\"";
const std::string kDataError = "the data must start with \"sz:\" or \"dword:\"";

struct RegistryCase {
    std::string line;
    std::string expected; // the value as Described(), or the error without "line 10: "
};

// Each row is a package with a single value, compared in its Described() form.
TEST(PackageRegistry, ReadsTextAndNumbers)
{
    // The data begins after the second "|", so "sz:a | b:c" keeps its later bar, and "sz:" alone
    // is a valid empty text. For numbers it is the value that must fit 32 bits, not the digit
    // count: "0x000000010" has nine digits and reads as 16. In the row with a comment, ";y" stays
    // because no blank precedes that semicolon.
    const RegistryCase cases[] = {
        {"Software\\NORVA\\BDAPIInfo | BDAPIVersion | sz:4.10", "Software\\NORVA\\BDAPIInfo | BDAPIVersion | sz:4.10"},
        {"Software\\NORVA\\A | N | dword:1", "Software\\NORVA\\A | N | dword:1"},
        {"Software\\NORVA\\A | N | dword:4294967295", "Software\\NORVA\\A | N | dword:4294967295"},
        {"Software\\NORVA\\A | N | dword:0xFFFFFFFF", "Software\\NORVA\\A | N | dword:4294967295"},
        {"Software\\NORVA\\A | N | dword:0X1f", "Software\\NORVA\\A | N | dword:31"},
        {"Software\\NORVA\\A | N | dword:0x000000010", "Software\\NORVA\\A | N | dword:16"},
        {"Software\\NORVA\\A | N | dword:007", "Software\\NORVA\\A | N | dword:7"},
        {"Software\\NORVA\\A | N | dword:0", "Software\\NORVA\\A | N | dword:0"},
        // Types and the vendor key ignore case; the key is kept as written.
        {"software\\norva\\A\\B C | Name With Blanks | SZ:x", "software\\norva\\A\\B C | Name With Blanks | sz:x"},
        {"Software\\NORVA\\A | N | DWord:2", "Software\\NORVA\\A | N | dword:2"},
        // Blanks around the fields go; the data is the rest of the line, "|" and ":" included.
        {"\tSoftware\\NORVA\\A\t|\tN\t|  sz:a | b:c", "Software\\NORVA\\A | N | sz:a | b:c"},
        {"Software\\NORVA\\A|N|sz:", "Software\\NORVA\\A | N | sz:"},
        {"Software\\NORVA\\A | N | sz:two  blanks", "Software\\NORVA\\A | N | sz:two  blanks"},
        {"Software\\NORVA\\A | N | sz:C:\\dir\\x3;y ; a comment", "Software\\NORVA\\A | N | sz:C:\\dir\\x3;y"},
        {"Software\\NORVA\\A | sub\\name | sz:x", "Software\\NORVA\\A | sub\\name | sz:x"},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.line);
        PackageDescription package;
        std::string error;
        ASSERT_TRUE(Read(WithRegistry("Value = " + c.line + "\n"), package, error)) << error;
        // Comparing with a one-element list also proves that the line produced exactly one value.
        EXPECT_EQ(Described(package.machineValues), Names{c.expected});
        EXPECT_TRUE(package.userValues.empty());
    }
}

// Each row breaks one rule of a value line, and the expected text shows which check must catch it.
TEST(PackageRegistry, RejectsMalformedLines)
{
    // The vendor prefix is matched up to and including its last backslash, so "Software\NORVAX\A"
    // and the bare "Software\NORVA" are outside, and so is the prefix with nothing after it.
    // Doubled or trailing backslashes further down count as empty components. 4294967296 is the
    // first number past 32 bits, one above the largest accepted in the test before; the 23-digit
    // row would overflow even a 64-bit total.
    const RegistryCase cases[] = {
        {"Software\\NORVA\\A | sz:x", kSyntaxError},
        {"Software\\NORVA\\A", kSyntaxError},
        {"", kSyntaxError},
        // A package writes nowhere but below the vendor key.
        {"Software\\Other\\A | N | sz:x", kOutsideError},
        {"SYSTEM\\CurrentControlSet\\Services | N | sz:x", kOutsideError},
        {"Software\\NORVAX\\A | N | sz:x", kOutsideError},
        {"Software\\NORVA | N | sz:x", kOutsideError},
        {"Software\\NORVA\\ | N | sz:x", kOutsideError},
        {"\\Software\\NORVA\\A | N | sz:x", kOutsideError},
        {"Software/NORVA/A | N | sz:x", kOutsideError},
        {" | N | sz:x", kOutsideError},
        {"Software\\NORVA\\A\\\\B | N | sz:x", "key path has an empty component"},
        {"Software\\NORVA\\\\A | N | sz:x", "key path has an empty component"},
        {"Software\\NORVA\\A\\ | N | sz:x", "key path has an empty component"},
        {"Software\\NORVA\\A\tB | N | sz:x", "key path holds a tab"},
        {"Software\\NORVA\\A |  | sz:x", "value name is empty"},
        {"Software\\NORVA\\A | N\tM | sz:x", "value name holds a tab"},
        // Data types.
        {"Software\\NORVA\\A | N | 4.10", kDataError},
        {"Software\\NORVA\\A | N | binary:00", kDataError},
        {"Software\\NORVA\\A | N | :x", kDataError},
        {"Software\\NORVA\\A | N | s z:x", kDataError},
        {"Software\\NORVA\\A | N |", kDataError},
        // Numbers: unsigned, 32 bits, no blanks.
        {"Software\\NORVA\\A | N | dword:", kNumberError},
        {"Software\\NORVA\\A | N | dword:-1", kNumberError},
        {"Software\\NORVA\\A | N | dword:+1", kNumberError},
        {"Software\\NORVA\\A | N | dword: 1", kNumberError},
        {"Software\\NORVA\\A | N | dword:1.5", kNumberError},
        {"Software\\NORVA\\A | N | dword:12a", kNumberError},
        {"Software\\NORVA\\A | N | dword:4294967296", kNumberError},
        {"Software\\NORVA\\A | N | dword:99999999999999999999999", kNumberError},
        {"Software\\NORVA\\A | N | dword:0x100000000", kNumberError},
        {"Software\\NORVA\\A | N | dword:0x", kNumberError},
        {"Software\\NORVA\\A | N | dword:0xG", kNumberError},
        {"Software\\NORVA\\A | N | dword:x1", kNumberError},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.line);
        PackageDescription package;
        std::string error;
        EXPECT_FALSE(Read(WithRegistry("Value = " + c.line + "\n"), package, error));
        EXPECT_EQ(error, "line 10: " + c.expected);
    }
}

TEST(PackageRegistry, LengthLimits)
{
    const std::string prefix(kRegistryKeyPrefix);
    // The limit includes the vendor prefix, so the filler takes only what the prefix leaves.
    const std::string longestKey = prefix + std::string(kMaxRegistryKey - prefix.size(), 'k');
    const std::string longestName(kMaxRegistryValueName, 'n');
    const std::string longestText(kMaxRegistryText, 't');
    // All three fields are at their limit on one line, so kMaxIniLine must also leave room for the
    // three together with "Value = ".
    const std::string longestLine = longestKey + " | " + longestName + " | sz:" + longestText;

    PackageDescription package;
    std::string error;
    ASSERT_TRUE(Read(WithRegistry("Value = " + longestLine + "\n"), package, error)) << error;
    ASSERT_EQ(package.machineValues.size(), 1u);
    EXPECT_EQ(package.machineValues[0].key, longestKey);
    EXPECT_EQ(package.machineValues[0].name, longestName);
    EXPECT_EQ(package.machineValues[0].text, longestText);

    // Each row goes one character over a single limit and keeps the other fields short. The
    // messages spell the limits out as 255, 255 and 1024, so changing one of the constants means
    // changing its text here.
    const RegistryCase cases[] = {
        {longestKey + "k | N | sz:x", "key path longer than 255 characters"},
        {"Software\\NORVA\\A | " + longestName + "n | sz:x", "value name longer than 255 characters"},
        {"Software\\NORVA\\A | N | sz:" + longestText + "t", "text longer than 1024 characters"},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_FALSE(Read(WithRegistry("Value = " + c.line + "\n"), package, error));
        EXPECT_EQ(error, "line 10: " + c.expected);
    }
}

TEST(PackageRegistry, SectionsAndTheirLists)
{
    PackageDescription package;
    std::string error;
    ASSERT_TRUE(Read(WithFiles(kRoleFiles), package, error)) << error;
    EXPECT_TRUE(package.machineValues.empty());
    EXPECT_TRUE(package.userValues.empty());

    // One value name in several keys, and one value in both sections, in the order given.
    ASSERT_TRUE(Read(WithRegistry("Value = Software\\NORVA\\A | N | sz:1\n"
                                  "value = Software\\NORVA\\A\\B | N | sz:2\n"
                                  "VALUE = Software\\NORVA\\A | M | dword:3\n"
                                  "[UserRegistry]\n"
                                  "Value = Software\\NORVA\\A | N | dword:4\n"),
                     package, error))
        << error;
    EXPECT_EQ(Described(package.machineValues),
              (Names{"Software\\NORVA\\A | N | sz:1", "Software\\NORVA\\A\\B | N | sz:2",
                     "Software\\NORVA\\A | M | dword:3"}));
    EXPECT_EQ(Described(package.userValues), (Names{"Software\\NORVA\\A | N | dword:4"}));

    std::string sixtyFour;
    for (int i = 0; i < 64; ++i)
        sixtyFour += "Value = Software\\NORVA\\A | N" + std::to_string(i) + " | dword:" + std::to_string(i) + "\n";
    ASSERT_TRUE(Read(WithRegistry(sixtyFour, "UserRegistry"), package, error)) << error;
    EXPECT_EQ(package.userValues.size(), 64u);

    const RejectedCase cases[] = {
        {WithRegistry("Value = Software\\NORVA\\A | N | sz:x\nValue = software\\norva\\a | n | dword:1\n"),
         "line 11: value \"n\" of \"software\\norva\\a\" listed twice"},
        {WithRegistry("Value = Software\\NORVA\\A | N | sz:x\nValue = Software\\NORVA\\A | N | sz:x\n", "UserRegistry"),
         "line 11: value \"N\" of \"Software\\NORVA\\A\" listed twice"},
        {WithRegistry("Data = Software\\NORVA\\A | N | sz:x\n"), "line 10: unknown key \"Data\" in [Registry]"},
        {WithRegistry("Value = Software\\Other | N | sz:x\n", "UserRegistry"), "line 10: " + kOutsideError},
        {WithRegistry(sixtyFour + "Value = Software\\NORVA\\A | N64 | sz:x\n"), "line 74: too many values"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.files);
        EXPECT_FALSE(Read(c.files, package, error));
        EXPECT_EQ(error, c.error);
    }
}

// Drops the last component together with its backslash. A name with no backslash has no parent and
// gives an empty string, which lets a caller climbing the path know when to stop.
TEST(PackageRegistry, ParentKey)
{
    EXPECT_EQ(ParentKey("Software\\NORVA\\VIG3\\VIGCommon"), "Software\\NORVA\\VIG3");
    EXPECT_EQ(ParentKey("Software\\NORVA"), "Software");
    EXPECT_EQ(ParentKey("Software"), "");
}

// Reads in binary mode, so the parser gets the bytes as stored, line ends included. A file that
// cannot be opened gives empty text and no error of its own; the path printed by the tests'
// assertions then helps to find the cause.
std::string ReferenceText()
{
    std::ifstream file(VIGSIM_PACKAGE_INI, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ReferencePackage, EachArchitectureGetsItsOwnBuilds)
{
    PackageDescription package;
    std::string error;
    ASSERT_TRUE(Read(ReferenceText(), package, error)) << error << " (" << VIGSIM_PACKAGE_INI << ")";
    EXPECT_EQ(package.driverName, "NORVA PX-S100 Series");
    EXPECT_EQ(package.files, (Names{"PXS100.DAT", "PXS100.INS", "PXS100.INI", "BDAPISIM.INI"}));
    const Names both = {"PXDRV.DLL > PXDRV.DLL",       "PXLMW.DLL > PXLMW.DLL",       "PXUIRES.DLL > PXUIRES.DLL",
                        "PXRES409.DLL > PXRES409.DLL", "PXRES407.DLL > PXRES407.DLL", "PXBMP.DLL > PXBMP.DLL",
                        "PXWAV409.DLL > PXWAV409.DLL", "PXWAV407.DLL > PXWAV407.DLL", "BDAPI.DLL > BDAPI.DLL",
                        "PXUTIL.DLL > PXUTIL.DLL",     "VGRUN01.EXE > VGRUN01.EXE",   "VGRUN01.EXE > PXUPDATE.EXE",
                        "PXINKPOP.EXE > PXINKPOP.EXE", "PXINKMON.EXE > PXINKMON.EXE", "PXVENDI.DLL > PXVENDI.DLL",
                        "PXNAVX.DLL > PXNAVX.DLL",     "PXNAVX.DLL > PXNAVX32.DLL",   "PXNAVXNF.DLL > PXNAVXNF.DLL",
                        "PXPROG.DLL > PXPROG.DLL",     "progif10.dll > progif10.dll"};
    Names copies64 = both;
    copies64.insert(copies64.end(), {"PXUSR64.DLL > PXUSR64.DLL", "vigcore.dll > vigcore.dll"});
    Names copies32 = both;
    copies32.insert(copies32.end(), {"PXUSR32.DLL > PXUSR32.DLL", "vigcore32.dll > vigcore.dll"});
    EXPECT_EQ(Copies(package, Bitness::Bit64), copies64);
    EXPECT_EQ(Copies(package, Bitness::Bit32), copies32);
    EXPECT_EQ(package.ports, (Names{"USB001", "NVNET_127.0.0.1"}));
    ASSERT_EQ(package.printers.size(), 2u);
    EXPECT_EQ(package.printers[1].name, "NORVA PX-S100 (Network)");
    EXPECT_EQ(package.printers[1].port, "NVNET_127.0.0.1");
}

TEST(ReferencePackage, RegistryValuesTheMonitorReads)
{
    PackageDescription package;
    std::string error;
    ASSERT_TRUE(Read(ReferenceText(), package, error)) << error << " (" << VIGSIM_PACKAGE_INI << ")";
    const std::string info = "Software\\NORVA\\BDAPIInfo | ";
    const std::string icJp = "Software\\NORVA\\NORVA PX-S100 Series IC_JP | ";
    const std::string ioUrl = "Software\\NORVA\\NORVA PX-S100 Series IO_URL | ";
    const std::string common = "Software\\NORVA\\VIG3\\VIGCommon | ";
    const Names commonValues = {common + "RST_FREPLACE | dword:0", common + "ERR_BDAPIINUSE | dword:0",
                                common + "ERR_OTHERS | dword:0"};
    Names machine = {info + "InstallDir | sz:C:\\windows\\system32\\spool\\drivers\\x64\\3",
                     info + "BDAPIVersion | sz:4.10",
                     info + "Version | sz:4.10",
                     info + "BDAPI2Version | sz:2.30",
                     info + "BDAPI4Version | sz:4.10",
                     icJp + "Initialize | dword:1",
                     icJp + "Disable | dword:0",
                     ioUrl + "EnablePopup | dword:1",
                     ioUrl + "INK_OrderURL | sz:https://ink.example.test/order?model=PX-S100",
                     ioUrl + "INK_IntroURL | sz:https://ink.example.test/smart-intro?model=PX-S100",
                     ioUrl + "INK_SmartURL | sz:NAVIX"};
    machine.insert(machine.end(), commonValues.begin(), commonValues.end());
    EXPECT_EQ(Described(package.machineValues), machine);

    // The user-data library's shadow of VIGCommon holds the same values.
    Names shadow;
    for (const std::string& value : commonValues) shadow.push_back("Software\\NORVA\\SimUsrDat\\Machine\\" + value);
    EXPECT_EQ(Described(package.userValues), shadow);
}

} // namespace
} // namespace vigsim
