/*
 * Drives the main form's nine panel buttons and its phrase and bank pictures. Mouse-move handlers
 * set a hover flag in c.widgets once and swap in the hover face; ResetHovers and
 * RestorePhraseAndBankFaces put the normal faces back and clear the flags. Clicks are checked
 * against the index range and the enabled state, then dispatched through RunButtonAction. Every
 * visible change ends in Changed, which raises the view revision and tells the platform.
 */
#include "core/view/buttons.h"

#include <algorithm>

#include "core/client.h"
#include "core/connection/leaving.h"
#include "core/connection/lobby_link.h"
#include "core/connection/ready_clock.h"
#include "core/connection/reconnect.h"
#include "core/handlers.h"
#include "core/settle/score_windows.h"
#include "core/view/chrome.h"
#include "core/view/player_card.h"
#include "core/view/pull_choice.h"
#include "core/view/reset.h"

namespace vask {

namespace {

constexpr int kPhraseHover = 1;  // the hover face follows the normal one

// Each visible change goes through here, so the view knows to redraw.
void Changed(Client& c) {
  ++c.view.revision;
  c.platform.ViewChanged();
}

// The face is looked up through ButtonFaceEntry, so the start button's first-hand face is chosen
// in one place.
void ShowFace(Client& c, int button, bool hover) {
  PutPicture(c, c.pics.ButtonPics[static_cast<std::size_t>(ButtonFaceEntry(c, button, hover))], c.view.AnNiu[button]);
}

// After the settings, score and record buttons the bank plug-in redraws
// its own button.
void TellBank(Client& c) {
  if (c.prop.Prop_GameDllState >= 1) PropCall(c, [](PropPlugin& p) { p.setbankstate(2); });
}

void RestorePhraseAndBankFaces(Client& c) {
  WidgetState& w = c.widgets;
  if (w.WordHover1) PutPicture(c, kPhrase1Pic, c.view.imgword1);
  if (w.WordHover2) PutPicture(c, kPhrase2Pic, c.view.imgword2);
  if (w.BankHover) PutPicture(c, kBankPic, c.view.Bank);
  w.WordHover1 = w.WordHover2 = w.BankHover = false;
}

// The flag makes repeated moves over the same picture a no-op. The hover face is always the normal
// picture's id plus one.
void HoverPicture(Client& c, bool& flag, int normalPicture, Control& control) {
  if (flag) return;
  flag = true;
  PutPicture(c, normalPicture + kPhraseHover, control);
  Changed(c);
}

// The broken table's start button: back to the lobby, or out.
void ReturnToLobby(Client& c) {
  // Client, round and table are reset first. The lobby is restored only if a window with the
  // remembered title still exists; otherwise the client quits.
  ResetClient(c);
  ResetRound(c);
  ResetTable(c);
  if (!c.conn.LobbyTitle.empty() && c.platform.WindowExists(c.conn.LobbyTitle)) {
    c.platform.MinimizeMainWindow();
    RestoreLobby(c);
  } else {
    QuitClient(c);
  }
}

// Rejects space, control bytes and DEL. Bytes of 0x80 and above pass, so UTF-8 text is allowed.
bool IsUrlCharacter(unsigned char ch) { return ch > 0x20 && ch != 0x7F; }

}  // namespace

// Each button has two entries, normal then hover. The start button uses 4/5 while no hand has been
// played and FirstStart holds, and 6/7 otherwise. Buttons after start are shifted by two entries.
int ButtonFaceEntry(const Client& c, int button, bool hover) {
  const int h = hover ? 1 : 0;
  if (button < an_niu::kStart) return 2 * button + h;
  if (button == an_niu::kStart) return (c.table.HandNo < 1 && c.widgets.FirstStart ? 4 : 6) + h;
  return 2 * button + 2 + h;
}

// Only disabled buttons are repainted, so an already enabled button keeps any hover face it shows.
void EnableHandButtons(Client& c) {
  for (int i = an_niu::kSend; i <= an_niu::kStart; ++i) {
    Control& b = c.view.AnNiu[i];
    if (b.enabled) continue;
    b.enabled = true;
    ShowFace(c, i, false);
  }
}

void StartOrContinue(Client& c) {
  if (c.life.bTableBroken) return ReturnToLobby(c);
  WidgetState& w = c.widgets;
  // While ButtonState marks start, the click does nothing.
  if (w.ButtonState[an_niu::kStart]) return;
  ViewModel& v = c.view;
  // Clearing FirstStart moves the start button to entries 6/7 from its next repaint.
  w.FirstStart = false;
  v.OK[0].visible = true;
  BringToFront(v, v.OK[0]);
  DeclareReady(c);
  Changed(c);
}

void ResetHovers(Client& c) {
  WidgetState& w = c.widgets;
  // Covers all nine panel buttons, 0 through 8.
  for (int i = 0; i < 9; ++i) {
    if (!w.ButtonHover[i]) continue;
    ShowFace(c, i, false);
    w.ButtonHover[i] = false;
  }
  HidePlayerCard(c);
  ResetQuickOpHover(c);
  ResetChromeHover(c);
  if (w.BankHover) PutPicture(c, kBankPic, c.view.Bank);
  w.BankHover = false;
  Changed(c);
}

void QuickHide(Client& c) {
  ViewModel& v = c.view;
  c.table.bBossHidden = true;  // turns run on short clocks until the window is back
  for (FormWindow* w : {&v.Talk, &v.huifu, &v.VosSet, &v.Information, &v.Score, &v.Hero, &v.frmOtherExit})
    w->visible = false;
  CloseLeaveDialog(c);
  // The plug-in hears of the hide only while it is active.
  if (PluginActive(c)) PropCall(c, [](PropPlugin& p) { p.SetKeyDown(112); });
  c.platform.MinimizeMainWindow();
  MinimizeLobby(c);
  Changed(c);
}

bool IsWebAddress(const std::string& url) {
  std::size_t hostStart = 0;
  if (url.rfind("http://", 0) == 0) hostStart = 7;
  else if (url.rfind("https://", 0) == 0) hostStart = 8;
  else return false;
  if (url.size() <= hostStart || url[hostStart] == '/') return false;
  // The whole string is checked, scheme included.
  for (unsigned char ch : url)
    if (!IsUrlCharacter(ch)) return false;
  return true;
}

bool OpenWebAddress(Client& c, const std::string& url) {
  if (!IsWebAddress(url)) return false;
  c.platform.OpenInBrowser(url);
  return true;
}

void PlaceChatWindow(Client& c, FormWindow& w) {
  const ViewModel& v = c.view;
  // Surface coordinates: the window's and the table's lefts cancel out.
  if (v.LayoutScale >= 1.0f) {
    // Large layouts measure from Pic1 and small ones from Pic2, but both clamp against Pic1. For
    // example, with Pic1 at 800×600 and the window at 300×250, x = 240 and y = 396, and y is
    // clamped down to 350.
    w.x = 0.3f * v.Pic1.w;
    w.y = 0.66f * v.Pic1.h;
  } else {
    w.x = 0.27f * v.Pic2.w;
    w.y = 0.6f * v.Pic2.h;
  }
  // The phrase window is taller than the table leaves below that corner:
  // it stays on the table, its bottom on the table's edge.
  w.x = std::clamp(w.x, 0.0f, std::max(0.0f, v.Pic1.w - w.w));
  w.y = std::clamp(w.y, 0.0f, std::max(0.0f, v.Pic1.h - w.h));
  ++c.view.revision;
}

void MainForm_AnNiu_MouseMove(Client& c, const ControlInput& in) {
  // A move over a button that is already hovered changes nothing.
  if (in.index < 0 || in.index > 8 || c.widgets.ButtonHover[in.index]) return;
  c.widgets.ButtonHover[in.index] = true;
  ShowFace(c, in.index, true);
  Changed(c);
}

void MainForm_AnNiu_Click(Client& c, const ControlInput& in) {
  if (in.index < 0 || in.index > 8 || !c.view.AnNiu[in.index].enabled) return;
  RunButtonAction(c, in.index);
}

void RunButtonAction(Client& c, int button) {
  switch (button) {
    case an_niu::kSend: SendChat(c); break;  // not rate-limited
    case an_niu::kChat: ToggleTalkWindow(c); break;
    case an_niu::kStart: StartOrContinue(c); break;
    case an_niu::kSettings:
      ToggleSoundSettings(c);
      TellBank(c);
      break;
    case an_niu::kHide:
      c.platform.MinimizeMainWindow();
      QuickHide(c);
      break;
    case an_niu::kScore:
      ToggleScoreWindow(c);
      TellBank(c);
      break;
    case an_niu::kHistory:
      ToggleRecordWindow(c);
      TellBank(c);
      break;
    case an_niu::kRules: OpenWebAddress(c, kRulesPage); break;
    case an_niu::kLeave: ToggleLeaveDialog(c); break;
    default: break;
  }
  // Runs for any index, including ones with no action, so the view is always told.
  Changed(c);
}

void MainForm_imgword1_MouseMove(Client& c, const ControlInput&) {
  HoverPicture(c, c.widgets.WordHover1, kPhrase1Pic, c.view.imgword1);
}

void MainForm_imgword2_MouseMove(Client& c, const ControlInput&) {
  HoverPicture(c, c.widgets.WordHover2, kPhrase2Pic, c.view.imgword2);
}

void MainForm_Bank_MouseMove(Client& c, const ControlInput&) {
  HoverPicture(c, c.widgets.BankHover, kBankPic, c.view.Bank);
}

void MainForm_imgLocation_MouseMove(Client& c, const ControlInput&) {
  // Moving over the location picture ends any hover on the phrase and bank pictures.
  RestorePhraseAndBankFaces(c);
  Changed(c);
}

void MainForm_imgword1_Click(Client& c, const ControlInput&) { PhraseButton_Click(c, kPhraseOwn); }

void MainForm_imgword2_Click(Client& c, const ControlInput&) { PhraseButton_Click(c, kPhraseBuiltIn); }

}  // namespace vask
