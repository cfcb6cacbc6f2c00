#include "platform/Help.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <cctype>
#include <filesystem>

#include "platform/Messages.h"

namespace platform {
namespace {

class DesktopHelpSink final : public HelpSink {
 public:
  void Show(const HelpRequest& request) override {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(DesktopHelpFile(request.helpFile), ec)) {
      ShowMessage("The help file " + request.helpFile + " was not found.");
      return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
      ShowMessage(
          "Help cannot be shown: xdg-open, which opens files on the desktop, is not installed.\n" +
          request.helpFile);
      return;
    }
    QStringList args;
    for (const std::string& a : DesktopHelpArguments(request)) args << QString::fromStdString(a);
    if (!QProcess::startDetached(program, args))
      ShowMessage("Help cannot be shown: xdg-open could not be started.\n" + request.helpFile);
  }
};

DesktopHelpSink g_desktop;
HelpSink* g_sink = &g_desktop;

}  // namespace

std::string DesktopHelpFile(std::string_view helpFile) {
  std::filesystem::path page(helpFile);
  std::string extension = page.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".hlp") return std::string(helpFile);
  page.replace_extension(".html");
  std::error_code ec;
  return std::filesystem::is_regular_file(page, ec) ? page.string() : std::string(helpFile);
}

std::vector<std::string> DesktopHelpArguments(const HelpRequest& request) {
  const std::string file = DesktopHelpFile(request.helpFile);
  if (request.kind == HelpRequest::Kind::Contents) return {file};
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(ec ? file : absolute.string()));
  url.setFragment(request.kind == HelpRequest::Kind::Keyword
                      ? QString::fromStdString(request.keyword)
                      : QString::number(request.context));
  return {url.toString(QUrl::FullyEncoded).toStdString()};
}

void ShowHelpContents(std::string_view helpFile) {
  g_sink->Show({HelpRequest::Kind::Contents, std::string(helpFile), 0, {}});
}

void ShowHelpContext(std::string_view helpFile, std::uint32_t context) {
  g_sink->Show({HelpRequest::Kind::Context, std::string(helpFile), context, {}});
}

void ShowHelpKeyword(std::string_view helpFile, std::string_view keyword) {
  g_sink->Show({HelpRequest::Kind::Keyword, std::string(helpFile), 0, std::string(keyword)});
}

HelpSink* SetHelpSink(HelpSink* sink) {
  HelpSink* previous = g_sink == &g_desktop ? nullptr : g_sink;
  g_sink = sink ? sink : &g_desktop;
  return previous;
}

}  // namespace platform
