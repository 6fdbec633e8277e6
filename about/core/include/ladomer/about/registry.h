// The registry as the About box reads it: a small interface with the three operations that
// GetKeyValue needs, so that the same reading runs over the Windows registry (advapi32), over
// the stand-in that other systems get, and over any registry a test scripts. GetKeyValue reads
// one value into a 1024-byte buffer and gives it back as text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace ladomer::about {

/// The predefined root keys, by their Windows handle values.
enum class RootKey : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

/// An open key, as the registry that opened it hands it out.
using KeyHandle = std::uintptr_t;

/// KEY_READ: query values, enumerate subkeys, notify, read control. No write rights, so an
/// ordinary user can open keys under HKEY_LOCAL_MACHINE with it.
inline constexpr std::uint32_t kKeyRead = 0x20019u;

/// Value types that GetKeyValue turns into text.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegDword = 4;

/// Type and size in bytes of a value that was read.
struct ValueInfo {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
};

/// The three registry operations GetKeyValue uses.
class Registry {
public:
    virtual ~Registry() = default;
    /// Opens `path` under `root` asking for `access`; nothing when the key is missing or the
    /// access is denied.
    virtual std::optional<KeyHandle> openKey(RootKey root, const std::string& path,
                                             std::uint32_t access) = 0;
    /// Reads the value `name` of an open key into `buffer`, giving its type and its size in
    /// bytes; nothing when the value is missing or does not fit into `buffer`.
    virtual std::optional<ValueInfo> queryValue(KeyHandle key, const std::string& name,
                                                std::span<unsigned char> buffer) = 0;
    /// Closes a key that openKey opened.
    virtual void closeKey(KeyHandle key) = 0;
};

/// A value that was read but has no text: one with no data at all, or a number value longer
/// than 32 bits. Thrown by GetKeyValue after it has closed the key.
class RegistryValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The size of the buffer GetKeyValue reads a value into; larger values count as missing.
inline constexpr std::size_t kValueBufferSize = 1024;

/// Reads the value `subKeyRef` of the key `keyName` under `keyRoot`, opening the key with
/// KEY_READ. True when the key was opened and the value read: a string value (type 1) becomes
/// `keyVal`, less one terminating zero character when it ends in one; a number value (type 4)
/// becomes the decimal text of its unsigned 32-bit value; any other type leaves `keyVal` as it
/// came. False, with `keyVal` empty, when the key can't be opened or the value can't be read
/// (missing, or over 1024 bytes). Throws RegistryValueError for a value of size 0 or a number
/// value over 4 bytes.
bool GetKeyValue(Registry& registry, RootKey keyRoot, const std::string& keyName,
                 const std::string& subKeyRef, std::string& keyVal);

#ifdef _WIN32
/// The Windows registry through advapi32 (RegOpenKeyExA, RegQueryValueExA, RegCloseKey): keys,
/// value names and texts in the system's ANSI code page.
class WindowsRegistry final : public Registry {
public:
    std::optional<KeyHandle> openKey(RootKey root, const std::string& path,
                                     std::uint32_t access) override;
    std::optional<ValueInfo> queryValue(KeyHandle key, const std::string& name,
                                        std::span<unsigned char> buffer) override;
    void closeKey(KeyHandle key) override;
};

/// The registry of the system the program runs on.
using NativeRegistry = WindowsRegistry;
#else
/// The registry on systems that have none. It holds one key,
/// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO, with one string value, "PATH":
/// the full path of the first desktop system information tool found on the executable search
/// path (kinfocenter, then hardinfo). Where neither is installed the key is missing. Key and
/// value names compare without regard to case, as in the Windows registry.
class StandInRegistry final : public Registry {
public:
    std::optional<KeyHandle> openKey(RootKey root, const std::string& path,
                                     std::uint32_t access) override;
    std::optional<ValueInfo> queryValue(KeyHandle key, const std::string& name,
                                        std::span<unsigned char> buffer) override;
    void closeKey(KeyHandle key) override;

private:
    std::string toolPath_;
};

/// The registry of the system the program runs on.
using NativeRegistry = StandInRegistry;

/// The full path of the first of `names` that is an executable file in one of the absolute
/// folders of the search path `searchPath` (folders separated by ':'); empty when none is.
std::string FindOnSearchPath(std::span<const std::string> names, const std::string& searchPath);
#endif

}  // namespace ladomer::about
