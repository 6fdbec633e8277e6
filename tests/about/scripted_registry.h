// A registry for tests: keys and values as a test scripts them, checked for balanced opening
// and closing and for the access asked.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ladomer/about/registry.h"

namespace ladomer::about::testing {

struct ScriptedValue {
    std::uint32_t type = kRegSz;
    std::string data;  // the stored bytes
};

inline ScriptedValue StringValue(std::string data) {
    return {kRegSz, std::move(data)};
}

class ScriptedRegistry final : public Registry {
public:
    struct Key {
        std::map<std::string, ScriptedValue> values;
        bool denyWriteAccess = false;  // like HKEY_LOCAL_MACHINE for an ordinary user
        bool unopenable = false;
    };

    Key& key(const std::string& path) { return keys_[{RootKey::LocalMachine, path}]; }
    void setValue(const std::string& path, const std::string& name, ScriptedValue value) {
        key(path).values[name] = std::move(value);
    }
    // Reports success and the true size even when the value does not fit the buffer.
    void reportOversizeAsSuccess() { oversizeIsSuccess_ = true; }

    std::optional<KeyHandle> openKey(RootKey root, const std::string& path,
                                     std::uint32_t access) override {
        accessAsked.push_back(access);
        const auto it = keys_.find({root, path});
        constexpr std::uint32_t kWriteRights = 0x0002 | 0x0004 | 0x0020 | 0x00010000;
        if (it == keys_.end() || it->second.unopenable ||
            (it->second.denyWriteAccess && (access & kWriteRights) != 0)) {
            return std::nullopt;
        }
        const KeyHandle handle = nextHandle_++;
        open_[handle] = &it->second;
        return handle;
    }

    std::optional<ValueInfo> queryValue(KeyHandle handle, const std::string& name,
                                        std::span<unsigned char> buffer) override {
        queried.push_back(name);
        const auto key = open_.find(handle);
        if (key == open_.end()) {
            badHandles = true;
            return std::nullopt;
        }
        const auto value = key->second->values.find(name);
        if (value == key->second->values.end()) {
            return std::nullopt;
        }
        const std::string& data = value->second.data;
        if (data.size() > buffer.size() && !oversizeIsSuccess_) {
            return std::nullopt;
        }
        std::memcpy(buffer.data(), data.data(), std::min(data.size(), buffer.size()));
        return ValueInfo{value->second.type, static_cast<std::uint32_t>(data.size())};
    }

    void closeKey(KeyHandle handle) override {
        if (open_.erase(handle) != 1) {
            badHandles = true;
        }
    }

    std::size_t openKeys() const { return open_.size(); }

    std::vector<std::uint32_t> accessAsked;
    std::vector<std::string> queried;
    bool badHandles = false;  // a handle used or closed that is not open

private:
    std::map<std::pair<RootKey, std::string>, Key> keys_;
    std::map<KeyHandle, Key*> open_;
    KeyHandle nextHandle_ = 100;
    bool oversizeIsSuccess_ = false;
};

}  // namespace ladomer::about::testing
