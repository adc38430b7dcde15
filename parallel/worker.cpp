/*
 * A worker of the parallel search that searches one cell, the plies from TRHTTiefe down to
 * TRStepMax, either on its own thread or in slices on the caller's thread. On a thread, Execute
 * loops over Durchlauf, which parks while ToSuspend, the stop flag or the move-now flag is set and
 * otherwise advances the search one step through Arbeite. Wecke releases a parked worker, and Park
 * reports each park through the Wecker that the worker shares. The spin flag rw_ is held around
 * writes to the cell record. Sibling bounds are posted under postM_ and taken by the worker when
 * the post count changes.
 */
#include "parallel/worker.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace quarne {
namespace {

// How long Park keeps spinning after it reports, before it sleeps on the condition variable.
constexpr auto kWachBleiben = std::chrono::microseconds(200);

}  // namespace

void Wecker::Melde() {
  {
    const std::lock_guard<std::mutex> lk(m_);
    // Counted under the mutex so that a waiter evaluating its predicate under the same lock cannot
    // miss the change between its check and its sleep.
    stand_.fetch_add(1, std::memory_order_acq_rel);
  }
  cv_.notify_one();
}

void Wecker::Warte(std::uint64_t gesehen, std::chrono::microseconds zeit) {
  std::unique_lock<std::mutex> lk(m_);
  // The caller passes the count it last read. Any Melde after that read ends the wait at once,
  // otherwise it ends after `zeit`.
  cv_.wait_for(lk, zeit, [&] { return stand_.load(std::memory_order_acquire) != gesehen; });
}

void MeldungsPuffer::Meldung(std::string_view text) {
  const std::lock_guard<std::mutex> lk(m_);
  meldungen_.emplace_back(text);
  wartend_.store(true, std::memory_order_release);
}

std::int64_t MeldungsPuffer::JetztMs() {
  return MonotoneMs();
}

void MeldungsPuffer::Hole(std::vector<std::string>& ziel) {
  // The flag lets callers with nothing waiting return without taking the lock.
  if (!wartend_.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lk(m_);
  for (std::string& m : meldungen_) ziel.push_back(std::move(m));
  meldungen_.clear();
  wartend_.store(false, std::memory_order_release);
}

HTQuarne::HTQuarne(const Einstellungen& einstellungen, const std::atomic<bool>& stopFlag,
                   const std::atomic<bool>& moveNowFlag, Wecker& wecker, Ausfuehrung ausfuehrung)
    : StepSchleife(einstellungen, static_cast<MeldungsPuffer&>(*this)),
      stopFlag_(stopFlag),
      moveNowFlag_(moveNowFlag),
      wecker_(wecker),
      ausfuehrung_(ausfuehrung) {
  // In caller mode no thread exists; the worker starts parked and runs only through
  // ScheibeImAufrufer.
  if (ImAufrufer()) {
    ToSuspend.store(true);
    suspended_.store(true, std::memory_order_release);
  } else {
    thread_ = std::thread([this] { Execute(); });
  }
}

HTQuarne::~HTQuarne() {
  Terminate();
}

bool HTQuarne::NimmRW() {
  // Returns false when the flag was free at once, and true when it had to spin, yielding, until
  // another holder cleared it.
  if (!rw_.test_and_set(std::memory_order_acquire)) return false;
  while (rw_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  return true;
}

void HTQuarne::Wecke() {
  {
    const std::lock_guard<std::mutex> lk(m_);
    // The request stays set until Park takes it, so a wake that arrives before the worker parks is
    // not lost; geweckt_ lets StartUeberfaellig measure how long it has waited.
    weckAnfrage_ = true;
    geweckt_ = std::chrono::steady_clock::now();
    suspended_.store(false, std::memory_order_release);
  }
  cv_.notify_all();
}

bool HTQuarne::StartUeberfaellig(std::chrono::milliseconds grenze) {
  const std::lock_guard<std::mutex> lk(m_);
  // True only while Park has not yet taken the wake, since Park clears weckAnfrage_.
  return weckAnfrage_ && std::chrono::steady_clock::now() - geweckt_ > grenze;
}

void HTQuarne::WarteAufPark() {
  // In caller mode, parking happens right here instead of being waited for.
  if (ImAufrufer()) {
    if (!Suspended()) {
      ToSuspend.store(true);
      ParkeImAufrufer();
    }
    return;
  }
  std::unique_lock<std::mutex> lk(m_);
  // Returns once the worker is parked or its thread is gone.
  cv_.wait(lk, [&] { return Suspended() || !thread_.joinable(); });
}

void HTQuarne::Terminate() {
  {
    const std::lock_guard<std::mutex> lk(m_);
    // Set under m_ so that Park's wait predicate sees it.
    terminated_.store(true, std::memory_order_release);
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
  // After join the thread is no longer joinable, so this second notify releases anyone in
  // WarteAufPark.
  cv_.notify_all();
}

void HTQuarne::Vorbereiten(const SpielVerlauf& verlauf, Transpositionstabelle& tabelle) {
  UebernimmEinstellungen();
  SetzeVerlauf(verlauf);
  VergissOrdnung(tabelle);
}

std::string HTQuarne::Fehler() {
  const std::lock_guard<std::mutex> lk(m_);
  return fehler_;
}

void HTQuarne::LoescheFehler() {
  const std::lock_guard<std::mutex> lk(m_);
  fehler_.clear();
  hatFehler_.store(false, std::memory_order_release);
}

void HTQuarne::Park() {
  std::unique_lock<std::mutex> lk(m_);
  // A wake that came before the thread got here is taken at once: the worker already counts as
  // running.
  if (!weckAnfrage_) {
    suspended_.store(true, std::memory_order_release);
    // Reported under the lock, so that whoever sees the worker parked has seen the report too.
    wecker_.Melde();
    cv_.notify_all();
    // The next cell usually follows within microseconds: waiting for it awake for a moment
    // saves falling asleep and being woken. The wake clears suspended_ under the lock.
    lk.unlock();
    const auto bis = std::chrono::steady_clock::now() + kWachBleiben;
    while (suspended_.load(std::memory_order_acquire) &&
           !terminated_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < bis)
      std::this_thread::yield();
    lk.lock();
    cv_.wait(lk, [&] { return weckAnfrage_ || terminated_.load(std::memory_order_acquire); });
  }
  // Clears the request just taken, so the next Park waits for a new Wecke.
  weckAnfrage_ = false;
  Geparkt();
  lk.unlock();
  cv_.notify_all();
}

void HTQuarne::Geparkt() {
  // Releases the flag and forgets both holds, so a parked worker holds no RW.
  rw_.clear(std::memory_order_release);
  rwGehalten_ = rwBeimEltern_ = false;
}

void HTQuarne::Execute() {
  rwGehalten_ = false;
  // The thread starts parked: the first Durchlauf waits for Wecke.
  ToSuspend.store(true);
  lage_.stage = agSuspend;
  while (!terminated_.load(std::memory_order_acquire)) {
    try {
      // An exception becomes a stored error and a park request; the loop continues until
      // Terminate.
      Durchlauf();
    } catch (const std::exception& e) {
      Scheitere(e);
    }
  }
  {
    const std::lock_guard<std::mutex> lk(m_);
    // Marked parked under the lock so WarteAufPark's predicate can end.
    suspended_.store(true, std::memory_order_release);
  }
  cv_.notify_all();
}

void HTQuarne::BeginneImAufrufer() {
  lage_.stage = agStart;
  suspended_.store(false, std::memory_order_release);
}

bool HTQuarne::ScheibeImAufrufer(int n) {
  try {
    // At most n steps, fewer once a park is requested; returns true only when the worker parked.
    for (int i = 0; i < n && !SollParken(); ++i) Arbeite();
  } catch (const std::exception& e) {
    Scheitere(e);
  }
  if (!SollParken()) return false;
  ParkeImAufrufer();
  return true;
}

void HTQuarne::ParkeImAufrufer() {
  lage_.stage = agSuspend;
  Geparkt();
  suspended_.store(true, std::memory_order_release);
}

void HTQuarne::Scheitere(const std::exception& e) {
  {
    const std::lock_guard<std::mutex> lk(m_);
    fehler_ = e.what();
    hatFehler_.store(true, std::memory_order_release);
  }
  // A failure while holding the flag would otherwise leave it taken.
  if (rwGehalten_ || rwBeimEltern_) GibRW();
  rwGehalten_ = rwBeimEltern_ = false;
  ToSuspend.store(true);
  lage_.stage = agSuspend;
}

bool HTQuarne::SollParken() const {
  return ToSuspend.load() || stopFlag_.load() || moveNowFlag_.load();
}

void HTQuarne::Durchlauf() {
  // A park request overrides whatever stage the search is in.
  if (SollParken()) lage_.stage = agSuspend;
  if (lage_.stage == agSuspend) {
    Park();
    // After a wake, the next step always begins a new cell.
    lage_.stage = agStart;
  } else {
    Arbeite();
  }
}

void HTQuarne::Arbeite() {
  if (lage_.stage == agStart) {
    // A cell below the stack, or no ply left to search below it, cannot be searched.
    if (TRHTTiefe < 1 || TRStepMax <= TRHTTiefe || TRStepMax > kMaxSteps)
      throw std::runtime_error("Die Zelle in Ply " + std::to_string(TRHTTiefe) +
                               " lässt bis zur Tiefe " + std::to_string(TRStepMax) +
                               " nichts zu suchen.");
    // Ply 1 of the stack receives the cell's depth limits before the iteration starts at
    // TRHTTiefe.
    Steps[1].STStepMax = TRStepMax;
    Steps[1].STDenkTiefe = TRDenkTiefe;
    Rahmen r;
    r.modus = Modus::Zelle;
    r.d = TRStepMax;
    r.oben = TRHTTiefe;
    r.geschwister = hatGeschwister_ ? &geschwister_ : nullptr;
    BeginneIteration(r);
    lage_ = Lage{agNextMove, TRHTTiefe, 0, hrNone};
    return;
  }
  // Bounds are fetched only when the post count has moved since the last fetch.
  if (postStand_.load(std::memory_order_acquire) != postGesehen_) HoleSchranken();
  if (Schritt(lage_) == Ergebnis::ZelleFertig) {
    if (ZugUngenau(TRHTTiefe)) MeldeSchranke();
    // A finished cell sets Ready and asks to park; when ZugUngenau holds, the record is first
    // flagged through MeldeSchranke.
    ToSuspend.store(true);
    Ready.store(true);
  }
}

int HTQuarne::Blockade(int s) {
  // The flag stays held after this returns, as rwGehalten_ records; BeginneElternWert or Geparkt
  // ends the hold.
  NimmRW();
  rwGehalten_ = true;
  const int index = StepSchleife::Blockade(s);
  AktuellerZug(s).TEILBEW = 0;
  if (s == TRHTTiefe) SetzeTeilBew(0);
  return index;
}

void HTQuarne::BeginneElternWert(int s) {
  // The value of the cell itself is written under RW.
  rwBeimEltern_ = rwGehalten_;
  rwGehalten_ = false;
  // The flag is taken for plies up to one below the cell when it is not already held.
  if (!rwBeimEltern_ && s <= TRHTTiefe + 1) {
    NimmRW();
    rwBeimEltern_ = true;
  }
}

void HTQuarne::BeendeElternWert() {
  if (rwBeimEltern_) GibRW();
  rwBeimEltern_ = false;
}

void HTQuarne::SetzeSchranken(const Schranken& beste) {
  PosteSchranken(beste);
  HoleSchranken();
}

void HTQuarne::PosteSchranken(const Schranken& beste) {
  const std::lock_guard<std::mutex> lk(postM_);
  // Plies 1 to TRHTTiefe are copied; a null entry means no bound for that ply.
  for (int s = 1; s <= TRHTTiefe; ++s) {
    postHat_[s] = beste[s] != nullptr;
    if (postHat_[s]) post_[s] = *beste[s];
  }
  postStand_.fetch_add(1, std::memory_order_release);
}

void HTQuarne::HoleSchranken() {
  const std::lock_guard<std::mutex> lk(postM_);
  postGesehen_ = postStand_.load(std::memory_order_relaxed);
  // Plies above the cell get the bound as move 2 marked as best, while the cell's own ply gets it
  // as its sibling.
  for (int s = 1; s < TRHTTiefe; ++s) {
    if (!postHat_[s]) continue;
    Steps[s].Zuege[2] = post_[s];
    Steps[s].BesterZug = 2;
  }
  hatGeschwister_ = postHat_[TRHTTiefe];
  if (hatGeschwister_) geschwister_ = post_[TRHTTiefe];
  SetzeGeschwister(hatGeschwister_ ? &geschwister_ : nullptr);
}

void HTQuarne::MeldeSchranke() {
  NimmRW();
  TZug& zelle = ZellRecord();
  // The cell record is marked unrated and cancelled, with cwSchranke as the way it ended.
  zelle.BEWERTET = false;
  zelle.Canceld = true;
  zelle.ClWay = cwSchranke;
  GibRW();
}

void HTQuarne::Veroeffentliche(int s) {
  // Without a best move there is nothing to publish.
  if (Steps[s].BesterZug == 0) return;
  NimmRW();
  TZug& zelle = ZellRecord();
  zelle.Wertung = VorlaeufigerWert(s);
  // The count only tells the driver that something new is there; it stops short of wrapping.
  zelle.TEILBEW = static_cast<std::uint8_t>(std::min(zelle.TEILBEW + 1, 255));
  SetzeTeilBew(zelle.TEILBEW);
  // At ply 2 the line is also copied down to TRStepMax.
  if (s == 2) HTCopySmart(s, TRStepMax);
  GibRW();
  // The driver is told after RW is released, so it can read the record at once.
  wecker_.Melde();
}

}  // namespace quarne
