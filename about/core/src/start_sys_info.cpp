#include "ladomer/about/sys_info.h"

#include "ladomer/about/fixed_texts.h"

namespace ladomer::about {
namespace {

// True when the tool was started; false for every failure, whatever its kind.
bool TryStartSysInfo(SysInfoSystem& system) {
    try {
        std::string path;
        Registry& registry = system.registry();
        if (GetKeyValue(registry, RootKey::LocalMachine, kMsinfoKey, kMsinfoPathValue, path)) {
            // The value is the tool's full path; starting it is the only test it gets.
            return system.startProgram(path);
        }
        if (!GetKeyValue(registry, RootKey::LocalMachine, kToolsLocationKey, kToolsLocationValue,
                         path)) {
            return false;
        }
        const std::string program = path + kMsinfoFileName;
        return system.fileExists(program) && system.startProgram(program);
    } catch (...) {
        return false;
    }
}

}  // namespace

void StartSysInfo(SysInfoSystem& system, core::MessageBoxes& messages) {
    if (!TryStartSysInfo(system)) {
        messages.showOk(kSysInfoUnavailable, AboutTitle());
    }
}

}  // namespace ladomer::about
