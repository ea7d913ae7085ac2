/*
 * Tests RegistryKey and DeleteKeyTree on real keys under HKEY_CURRENT_USER. Each test starts and
 * ends with the base key deleted, puts values in place through the class or through separate
 * helpers, and checks what the class gives back. Number and string reads take a default for what
 * is missing or unusable, so the checks pass defaults that differ from the stored values.
 */
#include "registry/RegistryKey.h"
#include "registry/RegistryTree.h"

#include "RegistryValues.h"

#include <gtest/gtest.h>

using vig::RegistryKey;
using namespace vigtest;

namespace {

constexpr wchar_t kBase[] = L"Software\\NORVA\\VIGRegTest\\Key";

class RegistryKeyTest : public testing::Test {
protected:
    void SetUp() override { DeleteTree(kBase); }
    void TearDown() override { DeleteTree(kBase); }
};

TEST_F(RegistryKeyTest, OpenFailsOnAMissingKeyAndCreateReportsTheDisposition)
{
    RegistryKey key(HKEY_CURRENT_USER, kBase);
    EXPECT_FALSE(key.Open());
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.Handle(), nullptr);

    ASSERT_TRUE(key.Open(true));
    EXPECT_TRUE(key.WasCreated());
    EXPECT_TRUE(key.IsOpen());
    // Created with all access by default: it can be written.
    EXPECT_TRUE(key.WriteNumber(L"n", 1));

    // Opening with create on a key that exists succeeds too, and only WasCreated tells the two
    // outcomes apart.
    RegistryKey again(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(again.Open(true));
    EXPECT_FALSE(again.WasCreated());

    key.Close();
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.Handle(), nullptr);
}

TEST_F(RegistryKeyTest, OpeningDefaultsToReadAccess)
{
    CreateKey(kBase);
    // Without an access argument the handle can only read, so the write must fail although the
    // same user may write through the second key below.
    RegistryKey reader(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(reader.Open());
    EXPECT_FALSE(reader.WriteNumber(L"n", 1));
    RegistryKey writer(HKEY_CURRENT_USER, kBase, KEY_ALL_ACCESS);
    ASSERT_TRUE(writer.Open());
    EXPECT_TRUE(writer.WriteNumber(L"n", 1));
}

TEST_F(RegistryKeyTest, NumbersAndStringsRoundTrip)
{
    RegistryKey key(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(key.Open(true));
    ASSERT_TRUE(key.WriteNumber(L"Number", 0x12345678));
    ASSERT_TRUE(key.WriteString(L"Text", L"NORVA PX-S100"));
    ASSERT_TRUE(key.WriteString(L"Empty", L""));

    EXPECT_EQ(key.ReadNumber(L"Number", 7), 0x12345678u);
    EXPECT_EQ(key.ReadNumber(L"Number"), 0x12345678u);
    EXPECT_EQ(key.ReadNumber(L"Missing", 7), 7u);
    EXPECT_EQ(key.ReadNumber(L"Missing"), RegistryKey::kNoNumber);
    EXPECT_EQ(key.ReadString(L"Text", L"def"), L"NORVA PX-S100");
    // A stored empty string is a value of its own and does not bring up the default.
    EXPECT_EQ(key.ReadString(L"Empty", L"def"), L"");
    EXPECT_EQ(key.ReadString(L"Missing", L"def"), L"def");
    EXPECT_TRUE(key.HasValue(L"Text"));
    EXPECT_FALSE(key.HasValue(L"Missing"));
    // The string as the registry holds it: its length with the terminator.
    EXPECT_EQ(ReadString(kBase, L"Text"), L"NORVA PX-S100");
}

TEST_F(RegistryKeyTest, HostileValuesFallBackToTheDefault)
{
    // The same bytes are read both ways. A number must be exactly four bytes. Text is taken as
    // little-endian UTF-16, so 01 02 gives 0x0201; with the three bytes 41 00 42, the lone last
    // byte is completed with a zero and gives B.
    struct Case {
        const char* what;
        std::string bytes;
        DWORD number;           // ReadNumber with default 7
        const wchar_t* text;    // ReadString with default "def"
    } cases[] = {
        {"two bytes are no number", std::string("\x01\x02", 2), 7, L"\x0201"},
        {"eight bytes are no number", std::string(8, '\x01'), 7, L"\x0101\x0101\x0101\x0101"},
        {"four bytes are", std::string("\x05\x00\x00\x00", 4), 5, L"\x0005"},
        {"odd length without terminator", std::string("A\0B", 3), 7, L"AB"},
        {"text stops at the first NUL", std::string("A\0\0\0B\0", 6), 7, L"A"},
    };
    for (const Case& c : cases) {
        WriteBinary(kBase, L"v", std::vector<BYTE>(c.bytes.begin(), c.bytes.end()));
        RegistryKey key(HKEY_CURRENT_USER, kBase);
        ASSERT_TRUE(key.Open());
        EXPECT_EQ(key.ReadNumber(L"v", 7), c.number) << c.what;
        EXPECT_EQ(key.ReadString(L"v", L"def"), c.text) << c.what;
    }
}

TEST_F(RegistryKeyTest, AStringLargerThanTheGivenSizeGivesTheDefault)
{
    WriteString(kBase, L"Text", L"0123456789");
    RegistryKey key(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(key.Open());
    // The size is in bytes and covers the terminator: ten characters and the terminator take 11 *
    // 2 = 22. Text that does not fit is not cut short but replaced by the default.
    EXPECT_EQ(key.ReadString(L"Text", L"def", 22), L"0123456789");
    EXPECT_EQ(key.ReadString(L"Text", L"def", 100), L"0123456789");
    EXPECT_EQ(key.ReadString(L"Text", L"def", 20), L"def"); // the terminator does not fit
    EXPECT_EQ(key.ReadString(L"Text", L"def", 4), L"def");
}

TEST_F(RegistryKeyTest, EnumeratesSubKeysAndValuesByIndex)
{
    for (const wchar_t* sub : {L"A", L"B"}) CreateKey(std::wstring(kBase) + L"\\" + sub);
    WriteDword(kBase, L"x", 1);
    WriteDword(kBase, L"y", 2);
    RegistryKey key(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(key.Open());
    EXPECT_EQ(key.EnumSubKey(0), L"A");
    EXPECT_EQ(key.EnumSubKey(1), L"B");
    EXPECT_EQ(key.EnumSubKey(2), L"");
    EXPECT_EQ(key.EnumValue(0) + key.EnumValue(1), L"xy");
    EXPECT_EQ(key.EnumValue(2), L"");

    // A key that was never opened answers like an empty one.
    RegistryKey closed(HKEY_CURRENT_USER, kBase);
    EXPECT_EQ(closed.EnumSubKey(0), L"");
    EXPECT_EQ(closed.ReadNumber(L"x", 9), 9u);
}

TEST_F(RegistryKeyTest, StatusIsReadAsAFreshCopyWithItsSize)
{
    RegistryKey key(HKEY_CURRENT_USER, kBase);
    ASSERT_TRUE(key.Open(true));
    EXPECT_EQ(key.StatusSize(), 0u);
    EXPECT_TRUE(key.ReadStatus().empty());
    // Zero bytes in the middle and at the end show that the length comes from the registry and not
    // from a terminator.
    const BYTE reply[] = {0x40, 0x00, 0xFF, 0x12, 0x00};
    ASSERT_TRUE(key.WriteBinary(L"Status", reply, sizeof reply));
    EXPECT_EQ(key.StatusSize(), sizeof reply);
    EXPECT_EQ(key.ReadStatus(), std::vector<BYTE>(reply, reply + sizeof reply));
    EXPECT_FALSE(key.WriteBinary(L"Status", nullptr, 3));
}

TEST_F(RegistryKeyTest, DeletingATreeRemovesEveryLevel)
{
    const std::wstring tree = std::wstring(kBase) + L"\\Tree";
    // The first path is three levels deep and each leaf holds a value, so the deletion has to work
    // through subkeys that are not empty.
    for (const wchar_t* path : {L"\\A\\A1\\A11", L"\\A\\A2", L"\\B"}) {
        CreateKey(tree + path);
        WriteDword(tree + path, L"v", 1);
    }
    WriteDword(tree, L"top", 1);
    WriteDword(kBase, L"kept", 1);

    RegistryKey base(HKEY_CURRENT_USER, kBase, KEY_ALL_ACCESS);
    ASSERT_TRUE(base.Open());
    EXPECT_TRUE(base.DeleteSubKeyTree(L"Tree"));
    EXPECT_FALSE(KeyExists(tree));
    EXPECT_EQ(ReadDword(kBase, L"kept"), 1u);
    EXPECT_FALSE(base.DeleteSubKeyTree(L"Tree"));
    // An empty name would mean the open key itself, so it is refused.
    EXPECT_FALSE(vig::DeleteKeyTree(base.Handle(), L""));
}

} // namespace
