/*
 * Turns help requests into calls on the installed sink, which at the start is the desktop's. That
 * sink finds the page, starts xdg-open through QProcess and, where a Qt application exists, waits
 * for its exit code through signals. Failures to show an existing page meet in DesktopFailed,
 * which picks the viewer or a message. The sink and the viewer are globals without a lock, and a
 * signal can report a failure long after Show has returned.
 */
#include "platform/Help.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/Messages.h"

namespace platform {
namespace {

// Empty until a viewer is installed; DesktopFailed tests for that.
HelpPageViewer g_viewer;

// Gives the anchor as plain text, not URL-encoded: context 280 becomes "280", and a contents
// request gives an empty string.
std::string TopicOf(const HelpRequest& request) {
  switch (request.kind) {
    case HelpRequest::Kind::Context: return std::to_string(request.context);
    case HelpRequest::Kind::Keyword: return request.keyword;
    case HelpRequest::Kind::Contents: break;
  }
  return {};
}

// The desktop could not show the page: the program's viewer shows it, else a message says why
// and where the page is.
void DesktopFailed(const HelpRequest& request, const std::string& why) {
  const std::string page = DesktopHelpFile(request.helpFile);
  if (g_viewer) {
    g_viewer(page, TopicOf(request));
    return;
  }
  ShowMessage("Help cannot be shown: " + why + ".\nThe help page is " + page);
}

class DesktopHelpSink final : public HelpSink {
 public:
  void Show(const HelpRequest& request) override {
    std::error_code ec;
    // Tests the resolved file, so a missing "X.hlp" is no error while "X.html" is there. The
    // error_code form keeps a file system error from throwing; it counts as not found.
    if (!std::filesystem::is_regular_file(DesktopHelpFile(request.helpFile), ec)) {
      ShowMessage("The help file " + request.helpFile + " was not found.");
      return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
      DesktopFailed(request, "xdg-open, which opens files on the desktop, is not installed");
      return;
    }
    QStringList args;
    for (const std::string& a : DesktopHelpArguments(request)) args << QString::fromStdString(a);
    if (!QCoreApplication::instance()) {
      // No event loop hears how it ends: started and left to itself.
      if (!QProcess::startDetached(program, args))
        DesktopFailed(request, "xdg-open could not be started");
      return;
    }
    // Watched to its end: xdg-open ends in failure where no program opens the page. A page still
    // open when the program quits is left to the desktop (the process is not freed, so not
    // killed).
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    // Nobody reads the output, so it is discarded instead of being collected in the process
    // object.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The handlers hold a copy of the request, since they run after the caller's may be gone.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, request](QProcess::ProcessError error) {
                       // A process that failed to start sends no finished signal, so it is
                       // reported and freed here. Other errors are left to the finished handler; a
                       // crash, for one, would otherwise be reported twice.
                       if (error != QProcess::FailedToStart) return;
                       DesktopFailed(request, "xdg-open could not be started");
                       process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, request](int code, QProcess::ExitStatus status) {
                       if (status != QProcess::NormalExit || code != 0)
                         DesktopFailed(request, "the desktop has no program that opens it "
                                                "(xdg-open ended with " +
                                                    std::to_string(code) + ")");
                       // Deleted later because the object is still in the middle of sending this
                       // signal.
                       process->deleteLater();
                     });
    process->start();
  }
};

DesktopHelpSink g_desktop;
// Not owned: an installed sink must outlive its use here.
HelpSink* g_sink = &g_desktop;

}  // namespace

std::string DesktopHelpFile(std::string_view helpFile) {
  std::filesystem::path page(helpFile);
  std::string extension = page.extension().string();
  // Only the extension is compared without regard to case. "Zantrax5.HLP" leads to
  // "Zantrax5.html", while the rest of the name keeps its letters.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".hlp") return std::string(helpFile);
  page.replace_extension(".html");
  std::error_code ec;
  return std::filesystem::is_regular_file(page, ec) ? page.string() : std::string(helpFile);
}

std::vector<std::string> DesktopHelpArguments(const HelpRequest& request) {
  const std::string file = DesktopHelpFile(request.helpFile);
  // The contents need no anchor, so the plain path will do; a topic needs a URL to carry its
  // fragment.
  if (request.kind == HelpRequest::Kind::Contents) return {file};
  std::error_code ec;
  // A file URL needs a full path, as the program that opens it may not share this one's working
  // folder. If none can be made, the path is used as given.
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(ec ? file : absolute.string()));
  url.setFragment(request.kind == HelpRequest::Kind::Keyword
                      ? QString::fromStdString(request.keyword)
                      : QString::number(request.context));
  // Encoding turns the blanks of a keyword into %20, so "Edit Part" ends the URL as
  // "#Edit%20Part".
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

HelpPageViewer SetHelpPageViewer(HelpPageViewer viewer) {
  HelpPageViewer previous = std::move(g_viewer);
  g_viewer = std::move(viewer);
  return previous;
}

HelpSink* SetHelpSink(HelpSink* sink) {
  // The desktop's sink is reported as nullptr, so the result can be handed back to SetHelpSink to
  // restore either kind.
  HelpSink* previous = g_sink == &g_desktop ? nullptr : g_sink;
  g_sink = sink ? sink : &g_desktop;
  return previous;
}

}  // namespace platform
