/*
 * Runs readKeyValue and the system registry wrapper against the real Windows registry. The fixture
 * creates a key of its own, writes values with Windows calls and reads them back through a
 * registry that forwards to the system's. That one counts up on a successful open and down on a
 * successful close, so a key left open shows as a count other than 0. The tests check the count
 * after their reads, and TearDown checks it once more.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <windows.h>
#include <winternl.h>

#include "platform/key_value.h"
#include "platform/registry.h"
#include "text/utf16.h"
#include "text/wide_win.h"

using namespace utahako;
using namespace utahako::platform;

namespace {

// The system registry, counting the keys it has opened and not yet closed.
class CountingRegistry : public Registry
{
public:
    long openKey(RegistryKey parent, const std::string& subKey, std::uint32_t options,
                 std::uint32_t access, RegistryKey* result) override
    {
        const long status = systemRegistry().openKey(parent, subKey, options, access, result);
        if (status == kRegistrySuccess) {
            // A failed open gives no key to close, so it must not count; the missing key test ends
            // at 0 because of this.
            ++open;
        }
        return status;
    }
    long queryValue(RegistryKey key, const std::string& valueName, std::uint32_t* type,
                    unsigned char* data, std::uint32_t* size) override
    {
        return systemRegistry().queryValue(key, valueName, type, data, size);
    }
    long closeKey(RegistryKey key) override
    {
        const long status = systemRegistry().closeKey(key);
        if (status == kRegistrySuccess) {
            // A close that fails leaves the count up, so closing the wrong handle shows as a key
            // still open.
            --open;
        }
        return status;
    }

    int open = 0;
};

// A key of its own below HKEY_CURRENT_USER, with a Japanese name, written through the wide
// functions as another program would, and removed afterwards.
class SystemRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The random number makes it unlikely that two runs at once, or the remains of a run that
        // broke off, share a key.
        std::random_device device;
        m_key = "Software\\utahako-tests\\レジストリ " + std::to_string(device());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, wideFromUtf8(m_key).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &m_handle, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // This handle came from RegCreateKeyExW and is not part of m_registry's count.
        // RegDeleteTreeW then removes the key together with its values.
        RegCloseKey(m_handle);
        RegDeleteTreeW(HKEY_CURRENT_USER, wideFromUtf8(m_key).c_str());
        EXPECT_EQ(m_registry.open, 0);
    }

    // The size comes from the string, so zero bytes within the data are stored too. A failed
    // ASSERT here leaves this helper, not the test that called it.
    void setData(const std::string& name, DWORD type, const std::string& data)
    {
        ASSERT_EQ(RegSetValueExW(m_handle, wideFromUtf8(name).c_str(), 0, type,
                                 reinterpret_cast<const BYTE*>(data.data()), DWORD(data.size())),
                  ERROR_SUCCESS);
    }
    // The NUL is added to the text and stored with it: "x" takes four bytes.
    void setText(const std::string& name, const std::string& utf8)
    {
        setData(name, REG_SZ, bytesFromUtf16(utf16FromUtf8(utf8) + u'\0'));
    }
    // Text without its NUL, as a careless program may leave it. Wine's RegSetValueExW adds the
    // NUL itself; the native call stores the bytes as they are on both.
    void setTextWithoutNul(const std::string& name, const std::string& utf8)
    {
        using SetValueKey = NTSTATUS(NTAPI*)(HANDLE, PUNICODE_STRING, ULONG, ULONG, PVOID, ULONG);
        // The function is looked up at run time in ntdll.dll, which is already loaded in the
        // process. Casting by way of void (*)() avoids the warning some compilers give for a
        // direct cast between unlike function types.
        const auto setValueKey = reinterpret_cast<SetValueKey>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetValueKey")));
        ASSERT_NE(setValueKey, nullptr);
        std::wstring wideName = wideFromUtf8(name);
        // A UNICODE_STRING holds its lengths in bytes and without a NUL, hence the size times two.
        // It merely points at wideName, which must therefore live until the call is over.
        UNICODE_STRING valueName{USHORT(wideName.size() * 2), USHORT(wideName.size() * 2),
                                 wideName.data()};
        std::string data = bytesFromUtf16(utf16FromUtf8(utf8));
        ASSERT_EQ(setValueKey(m_handle, &valueName, 0, REG_SZ, data.data(), ULONG(data.size())), 0);
    }
    bool read(const std::string& name, std::string& keyVal)
    {
        return readKeyValue(m_registry, kCurrentUser, m_key, name, keyVal);
    }

    std::string m_key;
    // Used for writing and closing; reads open the key again by its name, through m_registry.
    HKEY m_handle = nullptr;
    CountingRegistry m_registry;
};

TEST_F(SystemRegistryTest, ReadsJapaneseTextWhateverTheAnsiCodePage)
{
    const std::string path = "C:\\Program Files\\共有ツール\\ｼｽﾃﾑ情報\\msinfo32.exe";
    setText("パス", path);
    std::string keyVal;
    EXPECT_TRUE(read("パス", keyVal));
    EXPECT_EQ(keyVal, path);
    EXPECT_EQ(m_registry.open, 0);
}

TEST_F(SystemRegistryTest, DwordWithEveryBitSetIsUnsigned)
{
    setData("dword", REG_DWORD, std::string(4, '\xFF'));
    std::string keyVal;
    EXPECT_TRUE(read("dword", keyVal));
    EXPECT_EQ(keyVal, "4294967295");
    EXPECT_EQ(m_registry.open, 0);
}

TEST_F(SystemRegistryTest, ShortBufferGivesMoreDataAndTheSizeNeeded)
{
    setText("text", "ウタハコ");
    RegistryKey key = 0;
    // An ASSERT, because without an open key there is nothing to query or close below.
    ASSERT_EQ(m_registry.openKey(kCurrentUser, m_key, 0, kKeyRead, &key), kRegistrySuccess);
    // Room for two UTF-16 units, where five are stored.
    unsigned char buffer[4] = {};
    // Goes in as the buffer's capacity and comes out as the number of bytes needed, so it must be
    // set before the call.
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    EXPECT_EQ(m_registry.queryValue(key, "text", &type, buffer, &size), kRegistryMoreData);
    // The project's own constant must equal the Windows one, as the wrapper's status is compared
    // with it.
    EXPECT_EQ(kRegistryMoreData, ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u); // four UTF-16 units and the NUL
    EXPECT_EQ(type, kRegSz);
    EXPECT_EQ(m_registry.closeKey(key), kRegistrySuccess);
}

TEST_F(SystemRegistryTest, MissingKeyOrValueEmptiesTheText)
{
    setText("text", "x");
    std::string keyVal = "caller's text";
    // Here the key itself is missing, so nothing is opened; the second read finds the key but not
    // the value and has a key to close.
    EXPECT_FALSE(readKeyValue(m_registry, kCurrentUser, m_key + "\\ない", "text", keyVal));
    EXPECT_EQ(keyVal, "");
    keyVal = "caller's text";
    EXPECT_FALSE(read("ない", keyVal));
    EXPECT_EQ(keyVal, "");
    EXPECT_EQ(m_registry.open, 0);
}

TEST_F(SystemRegistryTest, KeyIsClosedOnEveryWayOut)
{
    // 1024 bytes in code page 932 and no NUL: raised; 1025: too large; 1024 with it: read.
    setTextWithoutNul("no end", std::string(510, 'a') + "あ" + std::string(512, 'b'));
    setText("too large", std::string(1024, 'a'));
    setText("fits", std::string(1023, 'a'));
    setData("binary", REG_BINARY, "\x01\x02");
    std::string keyVal;
    EXPECT_THROW(read("no end", keyVal), RegistryValueError);
    EXPECT_EQ(m_registry.open, 0);
    EXPECT_FALSE(read("too large", keyVal));
    EXPECT_EQ(m_registry.open, 0);
    EXPECT_TRUE(read("fits", keyVal));
    EXPECT_EQ(keyVal, std::string(1023, 'a'));
    // Set again, because the read before it replaced the text; a binary value must then leave it
    // alone.
    keyVal = "caller's text";
    EXPECT_TRUE(read("binary", keyVal));
    EXPECT_EQ(keyVal, "caller's text");
    EXPECT_EQ(m_registry.open, 0);
}

} // namespace
