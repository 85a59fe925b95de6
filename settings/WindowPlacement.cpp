#include "settings/WindowPlacement.h"

#include <algorithm>

#include "app/ProgramGlobals.h"
#include "platform/FileIo.h"
#include "platform/Form.h"
#include "platform/Screen.h"

namespace {

std::string SectionOf(const TForm& window) { return "Fenster" + window.Name(); }

// A settings file left in the program folder (an older installation) is taken over
// into the save folder once, when the save folder has none yet. The copy is whole or
// not there at all, and it is the user's to write even when the original is read-only.
// A failed copy is not reported: the settings then start from their defaults.
void TakeOverProgramFolderFile() {
  const std::string name = ProgramName + ".ini";
  const std::string inProgramDir = ProgramDir + name;
  const std::string inSavePath = SavePath + name;
  if (inProgramDir == inSavePath || EntryExists(inSavePath) || !EntryExists(inProgramDir)) {
    return;
  }
  std::string bytes;
  if (ReadWholeFile(inProgramDir, bytes, kSettingsFileLimit) != ReadResult::Read) return;
  (void)CreateFileWithContents(inSavePath, bytes);
}

// Positions far beyond what any screen could hold are held back, where rectangle
// arithmetic would overflow.
int BoundedPosition(int position) { return std::clamp(position, -1000000000, 1000000000); }

}  // namespace

std::string SettingsFilePath() { return SavePath + ProgramName + ".ini"; }

std::unique_ptr<Tinifile2> LoadWindowPlacement(TForm& window) {
  TakeOverProgramFolderFile();
  auto ini = std::make_unique<Tinifile2>(SettingsFilePath());
  const std::string section = SectionOf(window);
  const Rect current = window.OuterRect();
  // Each value takes the low 32 bits of the number read.
  auto read = [&](const char* key, int fallback) {
    return static_cast<std::int32_t>(ini->ReadInteger(section, key, fallback));
  };
  const int top = read("VonOben", current.top);
  const int left = read("Links", current.left);
  Size size = current.Extent();
  if (window.Sizeable()) {
    const int height = read("Hoehe", current.height);
    size = BoundedOuterSize({read("Breite", current.width), height}, VirtualScreenSize());
  }
  // A place stored on a larger or another screen, or edited by hand, may leave the title
  // bar out of reach: the window then opens within reach, and the file changes only at
  // the next save.
  window.PlaceWithinReach({BoundedPosition(left), BoundedPosition(top), size.width, size.height});
  return ini;
}

// A maximised or minimised window goes back to its normal place and size before they
// are stored.
std::unique_ptr<Tinifile2> SaveWindowPlacement(TForm& window) {
  window.ReturnToNormalState();
  const Rect outer = window.OuterRect();
  auto ini = std::make_unique<Tinifile2>(SettingsFilePath());
  const std::string section = SectionOf(window);
  // Where the window system keeps positions to itself, the stored position stays as it
  // stands: the one the next start under X11 restores, or none.
  if (WindowPositionsKnown()) {
    ini->WriteInteger(section, "VonOben", outer.top);
    ini->WriteInteger(section, "Links", outer.left);
  }
  if (window.Sizeable()) {
    ini->WriteInteger(section, "Hoehe", outer.height);
    ini->WriteInteger(section, "Breite", outer.width);
  }
  return ini;
}
