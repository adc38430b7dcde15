// A shell command run to its end, with what it printed on standard output and error together.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace quarne::test {

struct Ausgabe {
  int code;
  std::string text;
};

inline Ausgabe Shell(const std::string& befehl) {
  Ausgabe a{-1, {}};
  FILE* p = ::popen((befehl + " 2>&1").c_str(), "r");
  if (!p) return a;
  char puffer[4096];
  for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;) a.text.append(puffer, n);
  const int status = ::pclose(p);
  a.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return a;
}

}  // namespace quarne::test
