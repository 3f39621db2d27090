// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "app/environment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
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

// Qt opens the window on X unless QT_QPA_PLATFORM names another platform, or a Wayland session
// makes it try Wayland first.
bool OpensOnX() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  if (!platform.empty()) return platform.starts_with("xcb");
  return Variable("XDG_SESSION_TYPE") != "wayland";
}

// Where it cannot reach the X display, Qt aborts with several lines that advise reinstalling; a
// connection tried first says what is wrong in one line instead.
bool DisplayReachable() {
  const std::string display(Variable("DISPLAY"));
  if (display.empty()) {
    std::fprintf(stderr, "%s: no X display to open the window on: DISPLAY is not set\n",
                 program_invocation_short_name);
    return false;
  }
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (!reachable) {
    std::fprintf(stderr, "%s: cannot connect to the X display \"%s\"\n",
                 program_invocation_short_name, display.c_str());
  }
  return reachable;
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
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 07777) == S_IRWXU;
}

// While it starts, Qt looks in the runtime directory for the file that marks a sandbox. Where
// XDG_RUNTIME_DIR is unset, it creates /tmp/runtime-<user> to look in, and warns. Naming the
// user's own runtime directory, or else the home directory, where either is already private,
// gives it a place to look that it need not create; neither holds that file outside a sandbox.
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
  struct stat bus {};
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

bool PrepareEnvironment() {
  if (OpensOnX() && !DisplayReachable()) return false;
  NameRuntimeDirectory();
  KeepFromLaunchingBus();
  return true;
}

}  // namespace vantrel
