#pragma once
// Help: the contents of a help file, the topic of a context number, or the topic of a keyword,
// shown by the desktop. Requests go to a replaceable sink: by default the desktop's, which hands
// the file to xdg-open as an argument (never through a shell); tests install RecordingHelpSink.
//
//   ShowHelpContents("/usr/share/zantrax/Zantrax5.hlp");
//     -> xdg-open /usr/share/zantrax/Zantrax5.hlp
//   ShowHelpContext("/usr/share/zantrax/Zantrax5.hlp", 280);
//     -> xdg-open file:///usr/share/zantrax/Zantrax5.hlp#280
//   ShowHelpKeyword("/usr/share/zantrax/Zantrax5.hlp", "Edit Part Display");
//     -> xdg-open file:///usr/share/zantrax/Zantrax5.hlp#Edit%20Part%20Display
//
// A help file named "X.hlp" is kept on the desktop as the web page "X.html" beside it, whose
// anchors are the topics' context numbers and keywords: the desktop is given that page when it
// is there. When neither file exists a plain message says so through the message layer and
// nothing is started. When the desktop cannot show an existing page (xdg-open is not installed,
// cannot be started, or ends in failure, as it does on a desktop without a browser), the page
// goes to the help page viewer the program installed (a window of its own), else a message
// says where the page is: a request is never lost in silence.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HelpRequest {
  enum class Kind { Contents, Context, Keyword };
  Kind kind = Kind::Contents;
  std::string helpFile;
  std::uint32_t context = 0;  // Context requests only
  std::string keyword;        // Keyword requests only

  friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

class HelpSink {
 public:
  virtual ~HelpSink() = default;
  virtual void Show(const HelpRequest& request) = 0;
};

void ShowHelpContents(std::string_view helpFile);
void ShowHelpContext(std::string_view helpFile, std::uint32_t context);
void ShowHelpKeyword(std::string_view helpFile, std::string_view keyword);

// Installs a sink (nullptr restores the desktop's); returns the previous one (nullptr for
// the desktop's).
HelpSink* SetHelpSink(HelpSink* sink);

// Shows a help page the desktop could not show: the page's path and the topic asked for (the
// anchor of a context number or keyword; empty for the contents).
using HelpPageViewer = std::function<void(const std::string& page, const std::string& topic)>;
// Installs the viewer (an empty one leaves the message); returns the previous one.
HelpPageViewer SetHelpPageViewer(HelpPageViewer viewer);

// The file the desktop is given for a help file: the web page beside an "X.hlp" when there
// is one, else the help file itself.
std::string DesktopHelpFile(std::string_view helpFile);

// The arguments the desktop sink gives xdg-open for a request.
std::vector<std::string> DesktopHelpArguments(const HelpRequest& request);

class RecordingHelpSink final : public HelpSink {
 public:
  void Show(const HelpRequest& request) override { requests.push_back(request); }
  std::vector<HelpRequest> requests;
};

}  // namespace platform
