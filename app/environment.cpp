// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "app/environment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace vantrel {
namespace {

// A variable's value; empty where it is unset.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The user's home: HOME, or where the password database puts it when the environment names none.
std::string HomeDirectory() {
  if (const std::string_view home = Variable("HOME"); !home.empty()) return std::string(home);
  const passwd* user = getpwuid(geteuid());
  return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) : std::string();
}

// A directory of this user's that no one else may use, as a runtime directory must be (mode
// 0700, not a symbolic link).
bool PrivateDirectory(const std::string& path) {
  struct stat info = {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 07777) == S_IRWXU;
}

// While it starts, Qt looks in the runtime directory for the file that marks a sandbox. Where
// XDG_RUNTIME_DIR is unset, it creates /tmp/runtime-<user> to look in, and warns. Naming the
// user's own runtime directory, or else the home directory, where either is already private,
// gives it a place to look that it need not create; neither holds that file outside a sandbox.
// Nothing else is named: what a runtime directory holds is trusted as the user's own (libdbus
// takes its "bus" socket for the session bus), so one that others may read or reach must not
// pass for one, and a directory the program made itself would break the promise it keeps. With
// neither, Qt 6.4 makes its own private runtime-<user> in TMPDIR or /tmp, as for any Qt program.
void NameRuntimeDirectory() {
  if (!Variable("XDG_RUNTIME_DIR").empty()) return;
  for (const std::string& directory : {"/run/user/" + std::to_string(geteuid()), HomeDirectory()}) {
    if (PrivateDirectory(directory)) {
      setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
      return;
    }
  }
}

// Where libdbus finds the session bus without starting one: the address in the environment, or
// the bus socket in the runtime directory.
bool SessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const std::string_view runtime = Variable("XDG_RUNTIME_DIR");
  if (runtime.empty()) return false;
  struct stat bus = {};
  return lstat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
         bus.st_uid == getuid();
}

// Qt's accessibility bridge asks for the session bus, and where there is none to be found
// libdbus runs dbus-launch, which starts a bus daemon of its own. An address of a transport
// libdbus does not know makes the request fail at once instead. Assistive technology reaches the
// program only through a session bus, so without one the bridge has nobody to serve anyway.
void KeepFromLaunchingBus() {
  if (!SessionBusKnown()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

void PrepareEnvironment() {
  NameRuntimeDirectory();
  KeepFromLaunchingBus();
}

}  // namespace vantrel
