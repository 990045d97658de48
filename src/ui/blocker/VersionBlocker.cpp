/*
 * Polls the state of the configuration and puts a notice over the game when one of three
 * conditions holds. OnUpdate picks the condition and Show fills the canvas with its text. The
 * button handlers read the flags again when pressed, so a click follows the state of that moment
 * and not the text on screen. The object outlives scene changes, which keeps the polling going.
 */
#include "ui/blocker/VersionBlocker.h"

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/RunForever.h"
#include "engine/system/Browser.h"
#include "engine/system/Log.h"

namespace borl {

void VersionBlocker::OnCreate() {
  GetObject().DontDestroyOnLoad();
}

void VersionBlocker::OnStart() {
  if (canvas) canvas->SetActive(false);
}

void VersionBlocker::OnUpdate() {
  // Ten frames return here with i at 1 to 10; the eleventh goes on and starts the count again.
  if (++i <= kCheckEvery - 1) return;
  i = 0;
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (RunForever::VersionOut) {
    Show(config.version_msg.value_or(""), config.show_close);
  } else if (RunForever::InitConfigOver && config.isStopServer) {
    Show(config.stopServerMsg, false);
  } else if (RunForever::NetError) {
    Show(kNetErrorText, false);
  }
}

void VersionBlocker::Show(const std::string& text, bool closable) {
  if (canvas) canvas->SetActive(true);
  if (txt) txt->text = text;
  if (btn_close) btn_close->SetActive(closable);
}

void VersionBlocker::OpenUpdatePage() {
  const std::string& url = ConfigDyncmicClient::ins.url;
  // The address comes from the downloaded configuration: only a web page is handed to the opener.
  if (url.empty() || !engine::Browser::IsWebAddress(url)) {
    if (!url.empty()) engine::log::Error("the update page is no web address; quitting");
    engine::Runtime::Current().Quit();
    return;
  }
  engine::Runtime::Current().Service<engine::Browser>().Open(url);
}

// Acts on the update notice alone; for the other notices only OnClickGo does something.
void VersionBlocker::OncLICK() {
  if (RunForever::VersionOut) OpenUpdatePage();
}

void VersionBlocker::OnClickGo() {
  if (RunForever::VersionOut) {
    OpenUpdatePage();
  } else if (ConfigDyncmicClient::ins.isStopServer || RunForever::NetError) {
    engine::Runtime::Current().Quit();
  }
}

void VersionBlocker::OnClickClose() {
  // Destroys the whole component's object, so the polling ends too and no later condition brings
  // the overlay back.
  if (ConfigDyncmicClient::ins.show_close) GetObject().Destroy();
}

}  // namespace borl
