/*
 * Plays one hand for four seats as a phase machine. Start announces the dice and wildcards;
 * optional pull and sit questions come before the deal, then turns and claims alternate until a
 * win or an empty wall calls Finish. Each pending answer is a Wait in waits_ holding when it began
 * and which ops were offered. Requests count only from a waiting seat within its offers, and Tick
 * plays for a seat whose time ran out, with absentDelay for a seat that is not live. Frames leave
 * only through io_, and outcome_ collects the winner, payments and revealed hands once phase_ is
 * Over.
 */
#include "server/table/hand.h"

#include <algorithm>

#include "wire/seat_masks.h"
#include "server/rules/wildcards.h"

namespace vask::server {

namespace {
// Three rounds of four tiles to each seat give 12 apiece, 48 in all, before the five single draws.
constexpr int kDealRounds = 3;
constexpr int kBatch = 4;
// Pulls per seat stop at 2, the top of PullFactor's range.
constexpr int kMaxPulls = 2;
// value(2) of command 41 goes into the client's redraw switch: any positive
// value means "the deal is over", and 1 is no tile, so nothing is laid aside.
constexpr int kNoSpecialTile = 1;
}  // namespace

// The dice are rolled from the same generator after the shuffle, so one seed yields one whole
// setup.
HandSetup RandomSetup(std::mt19937& rng, int dealer, bool dealerSat) {
  std::uniform_int_distribution<int> die(1, 6);
  HandSetup s{Wall::Shuffled(rng)};
  for (int& d : s.dice) d = die(rng);
  for (int& d : s.indicatorDice) d = die(rng);
  s.dealer = dealer;
  s.dealerSat = dealerSat;
  return s;
}

Hand::Hand(const HandConfig& config, HandSetup setup, HandIo& io)
    : config_(config),
      io_(io),
      wall_(setup.wall),
      dice_(setup.dice),
      indicatorDice_(setup.indicatorDice),
      dealer_(setup.dealer & 3) {
  pulls_.dealerSat = setup.dealerSat;
}

std::uint8_t Hand::Mask(int seat) const { return SeatMask(seat & 3); }

void Hand::ToAll(const Frame& f) {
  for (int s = 0; s < 4; ++s) io_.ToSeat(s, f);
}

void Hand::Expect(int seat, int offers, Millis now) {
  Wait& w = waits_[static_cast<std::size_t>(seat)];
  // A fresh Wait also clears any earlier claim and chow tiles of the seat.
  w = Wait{};
  w.waiting = true;
  w.since = now;
  w.offers = offers;
}

void Hand::StopWaiting() {
  for (Wait& w : waits_) w = Wait{};
}

bool Hand::AnyWaiting() const {
  return std::any_of(waits_.begin(), waits_.end(), [](const Wait& w) { return w.waiting; });
}

std::optional<Millis> Hand::Deadline() const {
  std::optional<Millis> soonest;
  for (int s = 0; s < 4; ++s) {
    const Wait& w = waits_[static_cast<std::size_t>(s)];
    if (!w.waiting) continue;
    // A live seat gets turnSeconds plus grace in ms: with 15 s and 2000, a wait begun at 10000 is
    // due at 27000.
    Millis due = w.since + (io_.SeatLive(s) ? config_.turnSeconds * 1000 + config_.grace : config_.absentDelay);
    if (!soonest || due < *soonest) soonest = due;
  }
  return soonest;
}

void Hand::Tick(Millis now) {
  // Each step moves the hand on, so the loop ends.
  while (phase_ != Phase::Over) {
    int due = -1;
    // Among seats that are due, the lowest number goes first.
    for (int s = 0; s < 4 && due < 0; ++s) {
      const Wait& w = waits_[static_cast<std::size_t>(s)];
      Millis limit = io_.SeatLive(s) ? config_.turnSeconds * 1000 + config_.grace : config_.absentDelay;
      if (w.waiting && now >= w.since + limit) due = s;
    }
    if (due < 0) break;
    PlayForAbsent(due, now);
  }
}

void Hand::Start(Millis now) {
  ToAll(frames::HandStart(Mask(dealer_), dice_));
  TileCode indicator = wall_.TurnUpIndicator(indicatorDice_[0] + indicatorDice_[1]);
  // hun_ is set before any offer is computed, since win checks depend on it.
  hun_ = WildcardsOf(indicator);
  ToAll(frames::Wildcards(indicatorDice_[0], indicatorDice_[1], AnnouncedWildcards(indicator)));
  if (config_.pullDealer) {
    Ask(Question::Pull, now);
  } else {
    Deal(now);
  }
}

// ---- Questions before the deal -------------------------------------------

void Hand::Ask(Question q, Millis now) {
  phase_ = Phase::Questions;
  question_ = q;
  StopWaiting();
  for (int s = 0; s < 4; ++s) {
    // Sit asks only the dealer, Pull every other seat, and PullAgain only the others who pulled
    // exactly once, since two is the cap.
    bool asked = q == Question::Sit ? s == dealer_
                 : q == Question::Pull ? s != dealer_
                                       : s != dealer_ && pulls_.pulls[static_cast<std::size_t>(s)] == 1;
    if (!asked) continue;
    Expect(s, 0, now);
    io_.ToSeat(s, frames::PullSit(Mask(s), q == Question::Sit ? pull_kind::kAskSit : pull_kind::kAskPull, false));
  }
  // With nobody to ask, for example PullAgain when no seat has one pull, the questions end at
  // once.
  if (!AnyWaiting()) AfterQuestions(now);
}

bool Hand::OnAnswer(int seat, const ClientFrame& r, Millis now) {
  int expected = question_ == Question::Sit ? pull_kind::kSitReply : pull_kind::kPullReply;
  // A wrong command or reply kind returns false so the request is rejected.
  if (r.cmd != static_cast<int>(Cmd::PullSit) || r.value[1] != expected) return false;
  // Only 1 means yes; any other value is a no.
  bool yes = r.value[3] == 1;
  if (question_ == Question::Sit) {
    if (yes) pulls_.dealerSat = true;
    ToAll(frames::PullSit(Mask(seat), pull_kind::kSitAnswered, yes));
  } else {
    int& pulls = pulls_.pulls[static_cast<std::size_t>(seat)];
    // A further yes at two pulls keeps two.
    if (yes) pulls = std::min(pulls + 1, kMaxPulls);
    ToAll(frames::PullSit(Mask(seat), pull_kind::kPullAnswered, yes));
  }
  waits_[static_cast<std::size_t>(seat)].waiting = false;
  if (!AnyWaiting()) AfterQuestions(now);
  return true;
}

void Hand::AfterQuestions(Millis now) {
  bool anyPull = std::any_of(pulls_.pulls.begin(), pulls_.pulls.end(), [](int p) { return p > 0; });
  switch (question_) {
    case Question::Pull:
      // After Pull with any pull, the dealer is asked to sit unless already seated; a seated
      // dealer lets the pullers pull again, so a seat that pulls twice against a sitting dealer
      // reaches factor 4 for both.
      if (anyPull && !pulls_.dealerSat) return Ask(Question::Sit, now);
      if (anyPull) return Ask(Question::PullAgain, now);
      break;
    case Question::Sit:
      if (pulls_.dealerSat) return Ask(Question::PullAgain, now);
      break;
    case Question::PullAgain:
      break;
  }
  Deal(now);
}

void Hand::Deal(Millis now) {
  StopWaiting();
  for (int round = 0; round < kDealRounds; ++round)
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < kBatch; ++i)
        seats_[static_cast<std::size_t>((dealer_ + k) % 4)].hand.push_back(*wall_.DrawFront());
  // Each seat's deal frame holds its own twelve tiles.
  for (int s = 0; s < 4; ++s) io_.ToSeat(s, frames::Deal(Mask(s), seats_[static_cast<std::size_t>(s)].hand));
  // The 13th tile of every seat, then the dealer's 14th: the client counts
  // these five single draws to know the deal is over.
  for (int k = 0; k <= 4; ++k) {
    int seat = (dealer_ + k) % 4;
    TileCode t = *wall_.DrawFront();
    seats_[static_cast<std::size_t>(seat)].hand.push_back(t);
    // Other seats learn that a tile was drawn, but see NoTile.
    for (int s = 0; s < 4; ++s) io_.ToSeat(s, frames::Draw(Mask(seat), s == seat ? t : NoTile));
  }
  // The dealer's 14th counts as drawn, so the dealer may win on it or discard it as the drawn
  // tile.
  drawn_ = seats_[static_cast<std::size_t>(dealer_)].hand.back();
  BeginTurn(dealer_, true, WinOccasion::Heavenly, now);
}

// ---- Turns ----------------------------------------------------------------

void Hand::DrawFor(int seat, bool fromBack, WinOccasion occasion, Millis now) {
  // Kong replacements come from the back of the wall, ordinary draws from the front.
  std::optional<TileCode> t = fromBack ? wall_.DrawBack() : wall_.DrawFront();
  // An empty wall ends the hand with no winner.
  if (!t) return WallEmpty();
  seats_[static_cast<std::size_t>(seat)].hand.push_back(*t);
  drawn_ = *t;
  int& draws = draws_[static_cast<std::size_t>(seat)];
  ++draws;
  // Earthly applies only to a non-dealer's first front draw while no claim or kong has happened in
  // the hand.
  if (!fromBack && seat != dealer_ && draws == 1 && !anyClaim_) occasion = WinOccasion::Earthly;
  for (int s = 0; s < 4; ++s) io_.ToSeat(s, frames::Draw(Mask(seat), s == seat ? *t : NoTile));
  BeginTurn(seat, true, occasion, now);
}

void Hand::BeginTurn(int seat, bool drew, WinOccasion occasion, Millis now) {
  phase_ = Phase::Turn;
  turnSeat_ = seat;
  if (!drew) drawn_.reset();
  turnOccasion_ = occasion;
  // Without a draw, after chow or pung, there is no win offer; kongs need a back tile left.
  int offers = TurnOffers(seats_[static_cast<std::size_t>(seat)], drew, wall_.CanDrawBack(), hun_);
  StopWaiting();
  Expect(seat, offers, now);
  // Every seat is told whose turn it is, but only that seat sees its offers.
  for (int s = 0; s < 4; ++s) io_.ToSeat(s, frames::Turn(Mask(seat), s == seat ? offers : 0, config_.turnSeconds));
}

bool Hand::OnRequest(int seat, const ClientFrame& r, Millis now) {
  // Requests from a seat not waiting, including repeat answers, are rejected.
  if (seat < 0 || seat > 3 || !waits_[static_cast<std::size_t>(seat)].waiting) return false;
  switch (phase_) {
    case Phase::Questions: return OnAnswer(seat, r, now);
    case Phase::Turn: return OnTurnRequest(seat, r, now);
    case Phase::Claims:
    case Phase::RobbedKong: return OnClaimRequest(seat, r, now);
    case Phase::Over: return false;
  }
  return false;
}

bool Hand::OnTurnRequest(int seat, const ClientFrame& r, Millis now) {
  if (seat != turnSeat_) return false;
  const SeatTiles& mine = seats_[static_cast<std::size_t>(seat)];
  int offers = waits_[static_cast<std::size_t>(seat)].offers;
  if (r.cmd == static_cast<int>(Cmd::Discard)) {
    TileCode t = RequestTile(r.value[3]);
    if (CountOf(mine.hand, t) == 0) return false;
    // A discard counts as from the hand when the client sets value[1] or the tile is not the drawn
    // one: discarding the drawn tile with value[1] 0 gives false.
    bool fromHand = r.value[1] != 0 || !(drawn_ && *drawn_ == t);
    DiscardFor(seat, t, fromHand, now);
    return true;
  }
  if (r.cmd != static_cast<int>(Cmd::Claim)) return false;
  switch (r.value[0]) {
    case OpPass:
      // Declines the kong or win on offer; the discard is still due.
      return true;
    case OpHu:
      if (!(offers & OpHu)) return false;
      // payer -1: the other three seats pay.
      Win(seat, drawn_.value_or(mine.hand.back()), -1, turnOccasion_);
      return true;
    case OpAnGang: {
      TileCode t = RequestTile(r.value[1]);
      // All three tile values must name the kong's tile.
      bool same = RequestTile(r.value[2]) == t && RequestTile(r.value[3]) == t;
      if (!(offers & OpAnGang) || !same || !CanConcealedKong(mine.hand, t)) return false;
      ConcealedKong(seat, t, now);
      return true;
    }
    case OpBuGang: {
      TileCode t = RequestTile(r.value[3]);
      if (!(offers & OpBuGang) || !CanAddedKong(mine, t)) return false;
      AddedKong(seat, t, now);
      return true;
    }
    default:
      return false;
  }
}

void Hand::DiscardFor(int seat, TileCode tile, bool fromHand, Millis now) {
  RemoveOne(seats_[static_cast<std::size_t>(seat)].hand, tile);
  // river_ counts the discards lying before each seat; a claimed one is taken back there.
  ++river_[static_cast<std::size_t>(seat)];
  drawn_.reset();
  ToAll(frames::Discard(Mask(seat), tile, fromHand));
  discarder_ = seat;
  discard_ = tile;
  StopWaiting();
  phase_ = Phase::Claims;
  for (int s = 0; s < 4; ++s) {
    if (s == seat) continue;
    // Only the seat right after the discarder may chow.
    int offers = DiscardOffers(seats_[static_cast<std::size_t>(s)], tile, s == (seat + 1) % 4, wall_.CanDrawBack(), hun_);
    if (offers == 0) continue;
    Expect(s, offers, now);
    io_.ToSeat(s, frames::Turn(Mask(s), offers, config_.turnSeconds));
  }
  // If no seat can claim, the next seat draws at once.
  if (!AnyWaiting()) DrawFor((seat + 1) % 4, false, WinOccasion::Ordinary, now);
}

void Hand::ConcealedKong(int seat, TileCode tile, Millis now) {
  SeatTiles& mine = seats_[static_cast<std::size_t>(seat)];
  // All four copies leave the hand; the meld stores three, and a restore shows the fourth.
  RemoveCopies(mine.hand, tile, 4);
  mine.melds.push_back(Meld{MeldKind::ConcealedKong, {tile, tile, tile}});
  kongs_.push_back({seat, OpAnGang, tile});
  anyClaim_ = true;
  ToAll(frames::ClaimResult(Mask(seat), OpAnGang, {tile, tile, tile}));
  DrawFor(seat, true, WinOccasion::ConcealedKongDraw, now);
}

void Hand::AddedKong(int seat, TileCode tile, Millis now) {
  StopWaiting();
  // Another seat may win on the added tile first (抢胡).
  for (int s = 0; s < 4; ++s) {
    // Each other seat that wins with the tile is asked before the kong stands; the tile is still
    // in the declarer's hand meanwhile.
    if (s == seat || !WinsWith(seats_[static_cast<std::size_t>(s)].hand, tile, hun_)) continue;
    Expect(s, OpHu | OpPass, now);
    io_.ToSeat(s, frames::Turn(Mask(s), OpHu | OpPass, config_.turnSeconds));
  }
  if (!AnyWaiting()) return CompleteAddedKong(seat, tile, now);
  phase_ = Phase::RobbedKong;
  // The declarer and tile go into discarder_ and discard_, so claim resolution ranks robbers by
  // distance from the declarer.
  discarder_ = seat;
  discard_ = tile;
}

void Hand::CompleteAddedKong(int seat, TileCode tile, Millis now) {
  SeatTiles& mine = seats_[static_cast<std::size_t>(seat)];
  // The fourth copy leaves the hand and turns the matching pung into an added kong.
  RemoveOne(mine.hand, tile);
  for (Meld& m : mine.melds)
    if (m.kind == MeldKind::Pung && m.Tile() == tile) {
      m.kind = MeldKind::AddedKong;
      break;
    }
  kongs_.push_back({seat, OpBuGang, tile});
  anyClaim_ = true;
  ToAll(frames::ClaimResult(Mask(seat), OpBuGang, {NoTile, NoTile, tile}));
  DrawFor(seat, true, WinOccasion::KongReplacement, now);
}

// ---- Claims ---------------------------------------------------------------

bool Hand::OnClaimRequest(int seat, const ClientFrame& r, Millis now) {
  if (r.cmd != static_cast<int>(Cmd::Claim)) return false;
  Wait& w = waits_[static_cast<std::size_t>(seat)];
  std::array<TileCode, 3> sent{RequestTile(r.value[1]), RequestTile(r.value[2]), RequestTile(r.value[3])};
  bool allDiscard = std::all_of(sent.begin(), sent.end(), [&](TileCode t) { return t == discard_; });
  int op = r.value[0];
  // Pass is always allowed; any other op must have been offered.
  if (op != OpPass && !(w.offers & op)) return false;  // not offered
  switch (op) {
    case OpPass:
      break;
    case OpChi: {
      auto pair = ChowFromHand(seats_[static_cast<std::size_t>(seat)].hand, discard_, sent);
      if (!pair) return false;
      w.chowTiles = *pair;
      // The claim is only recorded here; TryResolveClaims decides whether it stands.
      w.claim = Claim{seat, op};
      break;
    }
    case OpPeng:
    case OpMingGang:
      if (!allDiscard) return false;
      w.claim = Claim{seat, op};
      break;
    case OpHu:
      w.claim = Claim{seat, op};
      break;
    default:
      return false;
  }
  // A pass leaves claim empty and just ends the seat's wait.
  w.waiting = false;
  TryResolveClaims(now);
  return true;
}

void Hand::TryResolveClaims(Millis now) {
  std::vector<Claim> answered;
  for (const Wait& w : waits_)
    if (w.claim) answered.push_back(*w.claim);
  std::optional<Claim> best = WinningClaim(discarder_, answered);
  for (int s = 0; s < 4; ++s) {
    const Wait& w = waits_[static_cast<std::size_t>(s)];
    // While an unanswered seat could still beat the best claim, nothing resolves: a chow by seat 1
    // waits for seat 3 offered pung. Seats with only weaker offers are not waited for.
    if (w.waiting && CouldBeat(discarder_, s, w.offers, best)) return;
  }
  if (phase_ == Phase::RobbedKong) return ResolveRob(now);
  ResolveClaims(now);
}

void Hand::ResolveClaims(Millis now) {
  std::vector<Claim> answered;
  for (const Wait& w : waits_)
    if (w.claim) answered.push_back(*w.claim);
  std::optional<Claim> best = WinningClaim(discarder_, answered);
  // The chow tiles are read before StopWaiting wipes waits_.
  std::array<TileCode, 2> chow = best ? waits_[static_cast<std::size_t>(best->seat)].chowTiles
                                      : std::array<TileCode, 2>{};
  StopWaiting();
  // With no claim, the seat after the discarder draws.
  if (!best) return DrawFor((discarder_ + 1) % 4, false, WinOccasion::Ordinary, now);

  int seat = best->seat;
  TileCode t = discard_;
  // On a discard win the discarder alone pays.
  if (best->op == OpHu) return Win(seat, t, discarder_, WinOccasion::Ordinary);

  SeatTiles& mine = seats_[static_cast<std::size_t>(seat)];
  // The claimed tile leaves the discarder's river count.
  --river_[static_cast<std::size_t>(discarder_)];
  anyClaim_ = true;
  switch (best->op) {
    case OpMingGang:
      // Three hand copies and the discard make the kong, and a replacement is drawn from the back.
      RemoveCopies(mine.hand, t, 3);
      mine.melds.push_back(Meld{MeldKind::ExposedKong, {t, t, t}});
      kongs_.push_back({seat, OpMingGang, t});
      ToAll(frames::ClaimResult(Mask(seat), OpMingGang, {t, t, t}));
      return DrawFor(seat, true, WinOccasion::KongReplacement, now);
    case OpPeng:
      RemoveCopies(mine.hand, t, 2);
      mine.melds.push_back(Meld{MeldKind::Pung, {t, t, t}});
      ToAll(frames::ClaimResult(Mask(seat), OpPeng, {t, t, t}));
      // After a pung no tile is drawn, so the turn offers no win.
      return BeginTurn(seat, false, WinOccasion::Ordinary, now);
    default:  // chow
      RemoveOne(mine.hand, chow[0]);
      RemoveOne(mine.hand, chow[1]);
      mine.melds.push_back(Meld{MeldKind::Chow, {chow[0], chow[1], t}});
      ToAll(frames::ClaimResult(Mask(seat), OpChi, {chow[0], chow[1], t}));
      return BeginTurn(seat, false, WinOccasion::Ordinary, now);
  }
}

void Hand::ResolveRob(Millis now) {
  std::vector<Claim> answered;
  for (const Wait& w : waits_)
    if (w.claim) answered.push_back(*w.claim);
  std::optional<Claim> best = WinningClaim(discarder_, answered);
  StopWaiting();
  int declarer = discarder_;
  TileCode t = discard_;
  // With no robber the kong completes as declared.
  if (!best) return CompleteAddedKong(declarer, t, now);
  // The robbed tile leaves the declarer's hand as if discarded, so every
  // client's count of that hand stays right for the reveal.
  RemoveOne(seats_[static_cast<std::size_t>(declarer)].hand, t);
  ToAll(frames::Discard(Mask(declarer), t, true));
  // The declarer pays the robber alone, since WinningClaim yields one winner.
  Win(best->seat, t, declarer, WinOccasion::RobbedKong);
}

// ---- The end --------------------------------------------------------------

void Hand::Win(int seat, TileCode tile, int payer, WinOccasion occasion) {
  Tiles hand = seats_[static_cast<std::size_t>(seat)].hand;
  Tiles concealed = hand;
  if (payer >= 0) {
    // A discard win judges the hand with the claimed tile added; the revealed hand leaves it out.
    concealed.push_back(tile);
  } else if (RemoveOne(hand, tile)) {
    // On a self-draw the tile is already in the hand and only moves to the end.
    hand.push_back(tile);  // the drawn tile is revealed last
  }
  outcome_.winner = seat;
  outcome_.payer = payer;
  outcome_.winTile = tile;
  outcome_.categories = JudgeWin(concealed, tile, occasion, hun_);
  // payer -1 on a self-draw makes all three others pay.
  outcome_.winStakes = WinPayments(seat, payer, outcome_.categories.multiplier, dealer_, pulls_);
  outcome_.revealed[static_cast<std::size_t>(seat)] = hand;
  ToAll(frames::ClaimResult(Mask(seat), OpHu, {NoTile, NoTile, NoTile}, outcome_.categories.flags));
  Finish();
}

void Hand::WallEmpty() { Finish(); }

void Hand::Finish() {
  StopWaiting();
  phase_ = Phase::Over;
  // Kong stakes are charged at every end, an empty wall included.
  outcome_.kongStakes = KongPayments(kongs_, dealer_, pulls_, hun_);
  for (int s = 0; s < 4; ++s) {
    auto i = static_cast<std::size_t>(s);
    outcome_.totalStakes[i] = outcome_.winStakes[i] + outcome_.kongStakes[i];
    // The winner's revealed hand was set by Win and is kept.
    if (s != outcome_.winner) outcome_.revealed[i] = seats_[i].hand;
    // Only exposed kongs are counted here, not concealed or added ones.
    outcome_.exposedKongs[i] = static_cast<int>(std::count_if(
        seats_[i].melds.begin(), seats_[i].melds.end(), [](const Meld& m) { return m.kind == MeldKind::ExposedKong; }));
  }
  outcome_.kongs = kongs_;
  outcome_.pulls = pulls_;
  outcome_.dealer = dealer_;
  outcome_.hun = hun_;
  outcome_.indicator = wall_.Indicator();
}

// ---- Playing for a seat ---------------------------------------------------

void Hand::PlayForAbsent(int seat, Millis now) {
  // Builds the request the seat would send and feeds it through the normal handlers.
  ClientFrame r;
  r.mask = Mask(seat);
  switch (phase_) {
    case Phase::Questions:
      r.cmd = static_cast<int>(Cmd::PullSit);
      // value[3] 0 answers no.
      r.value = {0, question_ == Question::Sit ? pull_kind::kSitReply : pull_kind::kPullReply, 0, 0};
      OnAnswer(seat, r, now);
      return;
    case Phase::Turn: {
      const Tiles& hand = seats_[static_cast<std::size_t>(seat)].hand;
      // Discards the drawn tile while still held, else the last hand tile; fromHand is false only
      // for the drawn tile.
      TileCode t = drawn_ && CountOf(hand, *drawn_) > 0 ? *drawn_ : hand.back();
      return DiscardFor(seat, t, !(drawn_ && *drawn_ == t), now);
    }
    case Phase::Claims:
    case Phase::RobbedKong:
      r.cmd = static_cast<int>(Cmd::Claim);
      // A timed-out claim is a pass.
      r.value = {OpPass, 0, 0, 0};
      OnClaimRequest(seat, r, now);
      return;
    case Phase::Over:
      return;
  }
}

// ---- Restore --------------------------------------------------------------

void Hand::SendRestore(int r, const std::function<void(const Frame&)>& to) {
  // With `to` set the frames go there; otherwise to seat r through io_.
  auto send = [&](const Frame& f) { to ? to(f) : io_.ToSeat(r, f); };
  TileCode indicator = wall_.Indicator();
  // Front draws mean the deal has run; before it only the start, the wildcards and any pending
  // question are resent.
  bool dealt = wall_.FrontUsed() > 0;
  if (dealt) {
    // Command 41 clears the client's table first; command 4 then sets the
    // dealer and the wall, command 14 the wildcards.
    send(frames::GameParams(Mask(dealer_), dice_[0] + dice_[1], dice_[2] + dice_[3], kNoSpecialTile, indicator));
  }
  send(frames::HandStart(Mask(dealer_), dice_));
  send(frames::Wildcards(indicatorDice_[0], indicatorDice_[1], AnnouncedWildcards(indicator)));
  if (!dealt) {
    if (waits_[static_cast<std::size_t>(r)].waiting)
      send(frames::PullSit(Mask(r), question_ == Question::Sit ? pull_kind::kAskSit : pull_kind::kAskPull, false));
    return;
  }
  for (int s = 0; s < 4; ++s) {
    const SeatTiles& st = seats_[static_cast<std::size_t>(s)];
    frames::RestoreInfo info;
    info.riverCount = river_[static_cast<std::size_t>(s)];
    info.frontUsed = wall_.FrontUsed();
    info.backUsed = wall_.BackUsed();
    for (const Meld& m : st.melds) {
      info.shown.insert(info.shown.end(), m.tiles.begin(), m.tiles.end());
      // A kong's meld stores three tiles, so the fourth is added: a concealed kong shows four.
      if (m.IsKong()) info.shown.push_back(m.Tile());
    }
    // Only seat r sees its own tiles; other hands keep their count as NoTile.
    for (TileCode t : st.hand) info.concealed.push_back(s == r ? t : NoTile);
    send(frames::Restore(Mask(s), info));
  }
  const Wait& mine = waits_[static_cast<std::size_t>(r)];
  // In a turn, every seat learns whose turn it is, with offers only for the turn seat; in claims,
  // a waiting seat gets its offers again.
  if (phase_ == Phase::Turn) {
    send(frames::Turn(Mask(turnSeat_), r == turnSeat_ ? mine.offers : 0, config_.turnSeconds));
  } else if (mine.waiting) {
    send(frames::Turn(Mask(r), mine.offers, config_.turnSeconds));
  }
}

}  // namespace vask::server
