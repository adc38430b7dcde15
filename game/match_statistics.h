// What the score of a match says: the Elo difference with its 95 % interval, the likelihood that
// A is the stronger side, and a sequential test that stops a match once it has decided.
#pragma once

namespace quarne {

// Wins, draws and losses from A's point of view.
struct MatchStand {
  int siege = 0, remis = 0, niederlagen = 0;
  int Partien() const { return siege + remis + niederlagen; }
  // Points per game, 0 to 1.
  double Score() const;
};

struct EloSchaetzung {
  double score = 0.5;
  double elo = 0;
  // The 95 % interval; ±infinity where the score's interval reaches 0 or 1.
  double eloUnten = 0, eloOben = 0;
  double los = 0.5;  // likelihood of superiority: the chance that A is stronger
};

// The Elo difference of a score: −400 log10(1/s − 1).
double EloAusScore(double score);
EloSchaetzung SchaetzeElo(const MatchStand& stand);

// A sequential probability ratio test of "A is elo1 stronger" against "elo0 stronger", on the
// logistic Elo model with the variance the games show, with error rates alpha and beta.
struct Sprt {
  double elo0 = 0, elo1 = 50;
  double alpha = 0.05, beta = 0.05;
  double UntereGrenze() const;  // at or below: elo0 is accepted
  double ObereGrenze() const;   // at or above: elo1 is accepted
};
enum class SprtEntscheid { Offen, H0, H1 };

// The log-likelihood ratio of the games so far (0 while they show no variance).
double LogLikelihoodRatio(const MatchStand& stand, const Sprt& test);
SprtEntscheid Entscheide(const MatchStand& stand, const Sprt& test);

}  // namespace quarne
