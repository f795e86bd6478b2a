// FCRegistry round trips under a key of this test's own beneath HKEY_CURRENT_USER\Software,
// removed afterwards; reading never creates keys.

#include "core/FCHeap.h"
#include "core/system/FCRegistry.h"

#include <gtest/gtest.h>

namespace {

// The fixture deletes this key by its fixed name. A test that creates another subkey beneath it
// must add that subkey to removeTestKey.
const char* const testKey = "Software\\GameCoreRegistryTest";

// Asks the system directly, without FCRegistry. RegOpenKeyExA never creates a key, so the check
// cannot make what it looks for. Any failure to open counts as absent.
bool keyExists(const char* subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Cleans up before each test as well as after it: a key left by an aborted run would turn
// REG_CREATED_NEW_KEY into REG_OPENED_EXISTING_KEY.
class FCRegistryTest : public testing::Test {
protected:
    void SetUp() override { removeTestKey(); }
    void TearDown() override { removeTestKey(); }
    static void removeTestKey()
    {
        // Deepest key first, because RegDeleteKeyA refuses a key that still has subkeys. The
        // results are ignored, since a key that was never made is a normal case here.
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(testKey) + "\\EUDC\\932").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(testKey) + "\\EUDC").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, testKey);
    }
};

TEST_F(FCRegistryTest, StringsAndRawValuesRoundTrip)
{
    std::string subkey = std::string(testKey) + "\\EUDC\\932";
    {
        FCRegistry registry;
        ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, subkey.c_str(), REG_OPTION_NON_VOLATILE, nullptr));
        EXPECT_EQ(registry.disposition(), static_cast<DWORD>(REG_CREATED_NEW_KEY));
        EXPECT_EQ(registry.setString("SystemDefaultEUDCFont", "ＭＳ 明朝.tte"), ERROR_SUCCESS);
        EXPECT_EQ(registry.setString("Shared", FCString("表示")), ERROR_SUCCESS);
        const DWORD number = 0x12345678;
        EXPECT_EQ(registry.setValue("Number", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
    }
    FCRegistry reader;
    ASSERT_TRUE(reader.openKey(HKEY_CURRENT_USER, subkey.c_str()));
    EXPECT_STREQ(reader.getString("SystemDefaultEUDCFont").text(), "ＭＳ 明朝.tte");
    EXPECT_STREQ(reader.getString("Shared").text(), "表示");
    EXPECT_STREQ(reader.getString("Missing").text(), "");
    DWORD bytes = 0;
    // The caller owns the returned block and must give it back through FCHeap::free, as below.
    BYTE* raw = reader.queryValue("Number", &bytes);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(*reinterpret_cast<DWORD*>(raw), 0x12345678u);
    FCHeap::free(raw, 0);
    EXPECT_EQ(reader.queryValue("Missing"), nullptr);

    FCRegistry again;
    ASSERT_TRUE(again.createKey(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr));
    EXPECT_EQ(again.disposition(), static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
}

TEST_F(FCRegistryTest, UnterminatedTextIsReadWithinItsSize)
{
    FCRegistry registry;
    ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, testKey, 0, nullptr));
    // The size of a REG_SZ value normally counts its zero, which would be 4 here. With 3 stored,
    // getString has to end the text itself.
    ASSERT_EQ(registry.setValue("Bare", REG_SZ, "abc", 3), ERROR_SUCCESS);   // no zero stored
    EXPECT_STREQ(registry.getString("Bare").text(), "abc");
}

TEST_F(FCRegistryTest, LookUpOfAMissingKeyCreatesNothing)
{
    std::string subkey = std::string(testKey) + "\\EUDC";
    FCRegistry reader;
    EXPECT_FALSE(reader.openKey(HKEY_CURRENT_USER, subkey.c_str()));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_STREQ(reader.getString("Path").text(), "");
    EXPECT_EQ(reader.queryValue("Path"), nullptr);
    EXPECT_NE(reader.setString("Path", "x"), ERROR_SUCCESS);   // no key open: nothing written
    EXPECT_FALSE(keyExists(subkey.c_str()));
    // The parent is checked too, since creating a nested key also creates the missing keys above
    // it.
    EXPECT_FALSE(keyExists(testKey));
}

} // namespace
