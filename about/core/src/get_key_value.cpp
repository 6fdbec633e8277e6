#include <array>

#include "ladomer/about/registry.h"

namespace ladomer::about {
namespace {

// Closes the key on every way out, the thrown ones included.
class OpenKey {
public:
    OpenKey(Registry& registry, KeyHandle key) : registry_(registry), key_(key) {}
    ~OpenKey() { registry_.closeKey(key_); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    KeyHandle handle() const { return key_; }

private:
    Registry& registry_;
    KeyHandle key_;
};

}  // namespace

bool GetKeyValue(Registry& registry, RootKey keyRoot, const std::string& keyName,
                 const std::string& subKeyRef, std::string& keyVal) {
    const std::optional<KeyHandle> handle = registry.openKey(keyRoot, keyName, kKeyRead);
    if (!handle) {
        keyVal.clear();
        return false;
    }
    OpenKey key(registry, *handle);
    std::array<unsigned char, kValueBufferSize> buffer{};
    const std::optional<ValueInfo> info = registry.queryValue(key.handle(), subKeyRef, buffer);
    // A size beyond the buffer is a value that did not fit, whatever the registry said.
    if (!info || info->size > buffer.size()) {
        keyVal.clear();
        return false;
    }
    const std::size_t size = info->size;
    if (size == 0) {
        throw RegistryValueError("registry value '" + subKeyRef + "' has no data");
    }
    if (info->type == kRegSz) {
        const std::size_t kept = buffer[size - 1] == 0 ? size - 1 : size;
        keyVal.assign(reinterpret_cast<const char*>(buffer.data()), kept);
    } else if (info->type == kRegDword) {
        if (size > 4) {
            throw RegistryValueError("registry value '" + subKeyRef + "' is over 32 bits");
        }
        // Little-endian, as the registry stores a DWORD; every byte counts, zeros included.
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint32_t>(buffer[i]) << (8 * i);
        }
        keyVal = std::to_string(value);
    }
    return true;
}

}  // namespace ladomer::about
