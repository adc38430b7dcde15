// The reader of weights files on hostile bytes: besides not crashing, what it accepts is written
// and read again to the same weights, and what it refuses leaves the weights as they were.
#include <cstdlib>
#include <string_view>

#include "engine/weight_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace quarne;
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  Einstellungen e;
  e.gewichte.EDCMobil = 1234;
  const Einstellungen vorher = e;
  if (LiesGewichteText(text, e)) {
    if (!GleicheGewichte(e, vorher)) std::abort();
    return 0;
  }
  Einstellungen wieder;
  if (LiesGewichteText(GewichteText(e), wieder) || !GleicheGewichte(wieder, e)) std::abort();
  return 0;
}
