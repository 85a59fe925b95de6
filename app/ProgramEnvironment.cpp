#include "app/ProgramEnvironment.h"

#include "app/DiagnosticLog.h"
#include "app/Integrity.h"
#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "text/TextHelpers.h"

namespace {

constexpr int kActivationTimeoutMs = 2000;

// Folder texts are in the system's own spelling: on Windows "\" between the names, and
// the root of the Windows folder's drive stands where Linux has "/".
#ifdef _WIN32
constexpr char kSeparator = '\\';
constexpr int kRootLength = 3;  // "C:\"
#else
constexpr char kSeparator = '/';
constexpr int kRootLength = 1;
#endif
const std::string kSeparatorText(1, kSeparator);

// The file-system root holding the Windows folder (on Linux the configuration folder).
std::string FileSystemRoot() { return LeftPart(WindowsDir, kRootLength); }

// The Windows folder (on Linux the configuration folder), or a stand-in when the
// system gives none.
std::string SystemFolder() {
#ifdef _WIN32
  const std::string folder = WindowsFolder();
  return folder.empty() ? "C:\\WINDOWS" : folder;
#else
  const std::string config = ConfigFolder();
  return config.empty() ? "/etc/" : config;
#endif
}

std::function<void(const std::string&)>& RaiseRequestHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

// The lock is held here, or another instance holds it, or it cannot be had at all (no
// private folder, no lock file): then the rule refuses the start all the same, after
// the running instance, if any, was asked to come to the front.
void ApplySingleInstanceRule() {
  InstanceMutex = InstanceLock::Acquire(ProgramName, [](const std::string& token) {
    if (RaiseRequestHandler()) RaiseRequestHandler()(token);
  });
  if (InstanceMutex) return;
  if (ActivateRunningInstance(ProgramName, KeptActivationToken(), kActivationTimeoutMs)) {
    MessageBeep(0);
    throw ProgramExit{0};
  }
  ShowPlainMessage("Programm kann nur einmal gestartet werden.");
  throw ProgramExit{0};
}

std::string ProgramFilesFolder() {
  if (auto value = ReadRegistryText(RegistryHive::LocalMachine, kMachineKey, "ProgramFilesDir")) return *value;
  const std::string root = FileSystemRoot();
  if (PathAvailable(root + "Programme")) return root + "Programme";
  if (PathAvailable(root + "Program files")) return root + "Program files";
  return root;
}

std::string PersonalFolder() {
  const auto value = ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal");
  std::string folder = NormalizeDir(value.value_or(""));
  if (folder.size() < 3) {
    folder = FileSystemRoot() + "Eigene Dateien" + kSeparatorText;
    WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", folder);
  }
  return folder;
}

// Letters a to z upper-cased, every other byte as it is: for the first character of a
// path, which is the system's bytes (UpperText would turn the lead byte of a UTF-8
// character into another).
std::string AsciiUpper(const std::string& text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// The folders tried for the program's files, in this order; the last one stays when
// none is writable. The program folder comes first, in the executable's letter case.
// Windows ends with the roots of the first two drives. Linux has no drive letters: it
// ends with the root of its file system and the user's home.
std::vector<std::string> SaveFolderCandidates() {
#ifdef _WIN32
  return {ProgramDir, WindowsDir, PersonalDir, ProgramFilesDir, "C:\\", "D:\\"};
#else
  const std::string home = HomeFolder();
  const std::string root = FileSystemRoot();
  return {ProgramDir, WindowsDir, PersonalDir, ProgramFilesDir, root, home.empty() ? root : home + kSeparatorText};
#endif
}

// Windows ignores the letter case of names, and the program folder is upper-cased once
// the save folder has taken it in the executable's spelling. Linux names are
// case-sensitive: there it keeps the executable's letter case.
std::string ProgramDirAfterProbe(const std::string& folder) {
#ifdef _WIN32
  return UpperText(folder);
#else
  return folder;
#endif
}

void CheckProtectedText(int stage) {
  if (!ProtectedTextIntact(stage)) throw ProgramExit{2};
}

}  // namespace

void SetRaiseRequestHandler(std::function<void(const std::string& token)> raise) {
  RaiseRequestHandler() = std::move(raise);
}

std::string JoinParameters(const std::vector<std::string>& parameters) {
  std::string joined;
  for (const std::string& parameter : parameters) joined += " " + parameter;
  return TrimText(joined);
}

std::string NormalizeDir(const std::string& text) {
  if (text.size() < 3) return text;
  std::string t = TrimText(text);
  if (t.empty()) return t;
  if (t.back() != kSeparator) t += kSeparator;
  return AsciiUpper(LeftPart(t, 1)) + TailFrom(t, 2);
}

bool PathAvailable(const std::string& path) {
  if (path.empty()) return false;
  if (path.size() <= 3) return FileSystemReady(AsciiUpper(LeftPart(path, 1)) + TailFrom(path, 2));
  return FolderListable(path.back() == kSeparator ? path : path + kSeparatorText);
}

std::string ProbeSaveFolder(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (ProbeWritable(candidate + "test.$$$")) return candidate;
  }
  return candidates.empty() ? "" : candidates.back();
}

// Parameters and folders stay in the system's bytes throughout: a Cyrillic program
// folder is the same folder in every step, and only the log and messages show them.
void InitProgramEnvironment(bool singleInstance) {
  CommandParams = JoinParameters(CommandLineParameters());
  const std::string exe = ExecutablePath();
  ProgramDir = LeftPart(exe, LastPos(kSeparatorText, exe));
  InstanceMutex.reset();
  if (singleInstance && !Contains("=", CommandParams) && EntryExists(ProgramDir + ProgramName + ".ini")) {
    ApplySingleInstanceRule();
  }
  WindowsDir = NormalizeDir(SystemFolder());
  ProgramFilesDir = NormalizeDir(ProgramFilesFolder());
  PersonalDir = PersonalFolder();
  SavePath = ProbeSaveFolder(SaveFolderCandidates());
  ProgramDir = ProgramDirAfterProbe(ProgramDir);
  LogEnabled = ContainsNoCase("/L", CommandParams);
  if (LogEnabled) OpenDiagnosticLog();
  CheckProtectedText(1);
  WriteLog("-Uti");
  DateTextFormat = "dd.MM.yyyy";
  CheckProtectedText(2);
  WriteLog("-Utili");
}

void DoneProgramEnvironment() { InstanceMutex.reset(); }
