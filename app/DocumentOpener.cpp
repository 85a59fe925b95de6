#include "app/DocumentOpener.h"

#include "controls/NoticeDialog.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "text/TextHelpers.h"

namespace {

enum class Display { Notice, PlainBox };

struct ShellMessage {
  std::int32_t code;
  const char* text;  // Windows-1252
  Display display;
};

constexpr ShellMessage kMessages[] = {
    {2, "Datei nicht gefunden", Display::Notice},
    {3, "Pfad nicht gefunden", Display::Notice},
    {5, "Zugriff verweigert", Display::Notice},
    {8, "Fehler: nicht genug freier Speicher zur Ausf\xFChrung des Programms", Display::PlainBox},
    {11, "Fehler: Keine EXE-Datei", Display::PlainBox},
    {26, "Fehler bei der Shareverwaltung", Display::PlainBox},
    {27, "Fehler: Der Dateiname ist ung\xFCltig", Display::PlainBox},
    {31, "Fehler: Es existiert keine Verkn\xFCpfung mit der Datei", Display::PlainBox},
    {32, "Eine DLL konnte nicht gefunden werden", Display::Notice},
};

}  // namespace

void OpenDocument(const std::string& target) { ReportShellError(ShellOpen(target)); }

void ReportShellError(std::int32_t code) {
  if (code <= 0 || code > 32) return;  // 0 is not reported; above 32 is success
  for (const ShellMessage& message : kMessages) {
    if (message.code != code) continue;
    if (message.display == Display::Notice) {
      ShowNotice(message.text);
    } else {
      ShowPlainMessage(message.text);
    }
    return;
  }
  ShowPlainMessage("Unbekannter Fehler: " + IntToGroupedText(code));
}
