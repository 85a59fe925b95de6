#include "app/InformationRequest.h"

#include "app/ProgramIdentity.h"
#include "platform/StandardOutput.h"

InformationRequest FindInformationRequest(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    if (parameter == "--") break;
    if (parameter == "--help") return InformationRequest::Help;
    if (parameter == "--version") return InformationRequest::Version;
  }
  return InformationRequest::None;
}

ReadableText VersionText() { return kProgramName + VersionSuffix(kProgramVersion); }

namespace {

// Where the settings go: the folders the start-up tries on this system, in its order.
ReadableText SaveFolderText() {
#ifdef _WIN32
  return "Die Einstellungen stehen in Flimmerbox.ini im Speicherordner, dem ersten\n"
         "beschreibbaren von: Programmordner, Windows-Ordner, Dokumente-Ordner,\n"
         "Programme-Ordner, C:\\, D:\\.\n";
#else
  return "Die Einstellungen stehen in Flimmerbox.ini im Speicherordner, dem ersten\n"
         "beschreibbaren von: Programmordner, $XDG_CONFIG_HOME (sonst ~/.config),\n"
         "Dokumente-Ordner, /opt, /, Home-Ordner.\n";
#endif
}

ReadableText AnswerTo(InformationRequest request, const std::string& command) {
  switch (request) {
    case InformationRequest::None: return {};
    case InformationRequest::Help: return UsageText(command);
    case InformationRequest::Version: return VersionText() + "\n";
  }
  return {};
}

}  // namespace

ReadableText UsageText(const std::string& command) {
  const ReadableText name = SystemName(command);
  return ReadableText("Aufruf: ") + name + " [/L] [Parameter ...]\n" +
         "       " + name + " --help | --version\n"
         "\n"
         "Zeigt 500 zuf\xE4llig verteilte, farbige Punkte, die sich in drei Dimensionen drehen.\n"
         "\n"
         "  /L          schreibt das Logbuch Flimmerbox.log in den Speicherordner\n"
         "              (gro\xDF oder klein, an beliebiger Stelle der Parameter)\n"
         "  Name=Wert   ein Parameter mit \"=\" erlaubt einen weiteren Start,\n"
         "              auch wenn das Programm schon l\xE4uft\n"
         "  --help      zeigt diese Hilfe\n"
         "  --version   zeigt Name und Version\n"
         "\n"
         "Tasten (nur Kleinbuchstaben):\n"
         "  Leertaste oder Mausklick   n\xE4" "chste Projektion (insgesamt 8)\n"
         "  g                          n\xE4" "chste F\xE4rbung (insgesamt 5)\n"
         "  l                          Linien zwischen den Punkten ein/aus\n"
         "  p                          kleine Quadrate an den Punkten ein/aus\n"
         "  m                          Zufallsweg eines Punktes ein/aus\n"
         "  f                          Zeile mit der Bildrate ein/aus\n"
         "\n" +
         SaveFolderText();
}

bool AnswerInformationRequest(InformationRequest request, const std::string& command) {
  if (request == InformationRequest::None) return true;
  return AnswerOnStandardOutput(AnswerTo(request, command).Utf8(), ReadableText(kProgramName).Utf8());
}
