/*
 * Carries out the three registry operations with the ANSI calls of advapi32. An HKEY travels as a
 * KeyHandle between openKey, queryValue and closeKey, and every failure comes back as nothing,
 * without its error code.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "ladomer/about/registry.h"

namespace ladomer::about {
namespace {

HKEY RootHandle(RootKey root) {
    switch (root) {
        case RootKey::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case RootKey::CurrentUser:
            return HKEY_CURRENT_USER;
        case RootKey::LocalMachine:
            return HKEY_LOCAL_MACHINE;
        case RootKey::Users:
            return HKEY_USERS;
    }
    // Reached only by a value outside the enumeration; openKey takes the null as a failure.
    return nullptr;
}

}  // namespace

std::optional<KeyHandle> WindowsRegistry::openKey(RootKey root, const std::string& path,
                                                  std::uint32_t access) {
    const HKEY rootHandle = RootHandle(root);
    // A zero inside the path would silently cut it short.
    if (rootHandle == nullptr || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(rootHandle, path.c_str(), 0, access, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return reinterpret_cast<KeyHandle>(key);
}

std::optional<ValueInfo> WindowsRegistry::queryValue(KeyHandle key, const std::string& name,
                                                     std::span<unsigned char> buffer) {
    // c_str() would end at the zero and a different value could be read.
    if (name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes back as the bytes read; a value too large for the
    // buffer makes the call fail.
    DWORD size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, &type, buffer.data(),
                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return ValueInfo{type, size};
}

void WindowsRegistry::closeKey(KeyHandle key) {
    RegCloseKey(reinterpret_cast<HKEY>(key));
}

}  // namespace ladomer::about
