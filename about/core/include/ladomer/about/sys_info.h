// The "System Info..." button of the About box: StartSysInfo finds the system information
// tool through two registry values and starts it, or shows the one message that it can't. The
// operating system reaches it through SysInfoSystem, so that tests can give it any registry,
// file test and program start.
#pragma once

#include <string>

#include "ladomer/about/fixed_texts.h"  // the message, key and value names
#include "ladomer/about/registry.h"
#include "ladomer/core/ports.h"

namespace ladomer::about {

/// What StartSysInfo needs of the operating system.
class SysInfoSystem {
public:
    virtual ~SysInfoSystem() = default;
    /// The registry that holds the tool's place.
    virtual Registry& registry() = 0;
    /// True when `path` names an existing file that is not a folder.
    virtual bool fileExists(const std::string& path) = 0;
    /// Starts the program at `path` with no arguments, in a normal window, without a shell;
    /// false when it could not be started.
    virtual bool startProgram(const std::string& path) = 0;
};

/// This operating system's file test and program start (FileExists and StartProgram) over the
/// registry it is given, which must outlive it.
class OperatingSystem final : public SysInfoSystem {
public:
    explicit OperatingSystem(Registry& registry) : registry_(&registry) {}
    Registry& registry() override;
    bool fileExists(const std::string& path) override;
    bool startProgram(const std::string& path) override;

private:
    Registry* registry_;
};

/// The running system: OperatingSystem over NativeRegistry (the stand-in where there is none).
SysInfoSystem& RealSystem();

/// True when `path` names an existing file that is not a folder.
bool FileExists(const std::string& path);

/// Starts the program at `path` with no arguments and does not wait for it. No shell and no
/// search: the path is the program's. On Windows the program gets a normal window and its
/// command line is the quoted path alone. False when the program could not be started (a
/// path that is empty, names no executable file, or holds a character no path can hold).
bool StartProgram(const std::string& path);

/// Starts the system information tool: the program named by the "PATH" value of the MSINFO
/// key, else MSINFO32.EXE in the folder named by the "MSINFO" value of the Shared Tools
/// Location key when that file exists. Any failure shows kSysInfoUnavailable in an OK box
/// titled with the application title; no failure of its own escapes.
void StartSysInfo(SysInfoSystem& system, core::MessageBoxes& messages);

}  // namespace ladomer::about
