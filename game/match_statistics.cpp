/*
 * Turns a count of wins, draws and losses into a score, an Elo difference with a 95 % interval, a
 * likelihood of superiority, and a sequential test decision. MomenteVon gives the mean and
 * variance of one game's points, and both SchaetzeElo and LogLikelihoodRatio build on it.
 * Entscheide compares the log-likelihood ratio with the bounds that the Sprt's error rates give.
 */
#include "game/match_statistics.h"

#include <cmath>
#include <limits>

namespace quarne {
namespace {

// Two-sided 95 % quantile of the standard normal distribution.
constexpr double kZ95 = 1.959963984540054;

double ScoreAusElo(double elo) {
  // Inverse of EloAusScore on the logistic model: elo 0 gives 0.5, and elo 400 gives 1/(1+0.1) ≈
  // 0.909.
  return 1 / (1 + std::pow(10.0, -elo / 400));
}

// Mean and variance of the points of one game.
struct Momente {
  double mittel = 0.5, varianz = 0;
};

Momente MomenteVon(const MatchStand& s) {
  const double n = s.Partien();
  // No games: the struct defaults give mean 0.5 and variance 0.
  if (n == 0) return {};
  const double m = s.Score();
  // Each win adds (1−m)², each draw (0.5−m)² and each loss m². For example, 2 wins, 1 draw and 1
  // loss give m = 2.5/4 = 0.625 and v = (0.28125+0.015625+0.390625)/4 ≈ 0.172.
  const double v =
      (s.siege * (1 - m) * (1 - m) + s.remis * (0.5 - m) * (0.5 - m) + s.niederlagen * m * m) / n;
  return {m, v};
}

}  // namespace

double MatchStand::Score() const {
  const int n = Partien();
  return n == 0 ? 0.5 : (siege + 0.5 * remis) / n;
}

double EloAusScore(double score) {
  constexpr double kUnendlich = std::numeric_limits<double>::infinity();
  // The ends map to ±infinity so that log10 never sees 0 or a negative argument.
  if (score <= 0) return -kUnendlich;
  if (score >= 1) return kUnendlich;
  // Score 0.75: 1/0.75−1 = 1/3, and −400·log10(1/3) ≈ +191.
  return -400 * std::log10(1 / score - 1);
}

EloSchaetzung SchaetzeElo(const MatchStand& stand) {
  EloSchaetzung e;
  const Momente m = MomenteVon(stand);
  e.score = m.mittel;
  e.elo = EloAusScore(m.mittel);
  const int n = stand.Partien();
  // Half-width is z times the standard error √(v/n). With the example above, 1.96·√(0.172/4) ≈
  // 0.406 gives the score interval 0.219..1.031, so eloOben is +infinity.
  const double rand = n > 0 ? kZ95 * std::sqrt(m.varianz / n) : 0;
  e.eloUnten = EloAusScore(m.mittel - rand);
  e.eloOben = EloAusScore(m.mittel + rand);
  const int entschieden = stand.siege + stand.niederlagen;
  // Normal approximation on the decided games only. With 2 wins and 1 loss, 0.5·(1+erf(1/√6)) ≈
  // 0.72.
  e.los =
      entschieden == 0
          ? 0.5
          : 0.5 * (1 + std::erf((stand.siege - stand.niederlagen) / std::sqrt(2.0 * entschieden)));
  return e;
}

double Sprt::UntereGrenze() const {
  // With alpha = beta = 0.05 the lower bound is ln(0.05/0.95) ≈ −2.94; the upper bound is its
  // mirror, +2.94.
  return std::log(beta / (1 - alpha));
}

double Sprt::ObereGrenze() const {
  return std::log((1 - beta) / alpha);
}

double LogLikelihoodRatio(const MatchStand& stand, const Sprt& test) {
  const Momente m = MomenteVon(stand);
  // Without variance there is no normal approximation, so the ratio stays 0.
  if (m.varianz <= 0) return 0;
  const double s0 = ScoreAusElo(test.elo0), s1 = ScoreAusElo(test.elo1);
  // Positive when the mean lies above the midpoint of s0 and s1, and it grows linearly with the
  // number of games.
  return stand.Partien() * (s1 - s0) * (2 * m.mittel - s0 - s1) / (2 * m.varianz);
}

SprtEntscheid Entscheide(const MatchStand& stand, const Sprt& test) {
  const double llr = LogLikelihoodRatio(stand, test);
  // The upper bound is tested first.
  if (llr >= test.ObereGrenze()) return SprtEntscheid::H1;
  if (llr <= test.UntereGrenze()) return SprtEntscheid::H0;
  return SprtEntscheid::Offen;
}

}  // namespace quarne
