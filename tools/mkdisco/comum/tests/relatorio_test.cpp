// Messages and the progress line on stderr.

#include "comum/relatorio.h"

#include <gtest/gtest.h>

namespace quibrel::mkdisco {
namespace {

using Instante = std::chrono::steady_clock::time_point;
using std::chrono::milliseconds;

// A clock that moves only when a test changes `agora`. The tests pass it through a lambda that
// captures it by reference, so later changes reach the Relatorio.
struct Relogio {
  Instante agora{};
  Instante operator()() const { return agora; }
};

// Walks both time limits at their edges: silent at 999 ms, drawn at 1000, skipped 99 ms after that
// drawing and drawn again at 100. Without a terminal the same calls write nothing.
TEST(Relatorio, ProgressOnlyOnATerminalAfterASecondAtMostTenTimesASecond) {
  for (const bool terminal : {false, true}) {
    std::string escrito;
    Relogio relogio;
    Relatorio relatorio([&](std::string_view texto) { escrito += texto; }, terminal,
                        [&] { return relogio(); });
    relatorio.progresso(1, 10);
    relogio.agora += milliseconds(999);
    relatorio.progresso(2, 20);
    EXPECT_EQ(escrito, "");
    relogio.agora += milliseconds(1);
    relatorio.progresso(3, 1500);
    relogio.agora += milliseconds(99);
    relatorio.progresso(4, 1600);
    relogio.agora += milliseconds(1);
    relatorio.progresso(5, 1700);
    relatorio.apagar_progresso();
    // The second call must add nothing, as the line is already gone; the expected text ends in a
    // single erase sequence.
    relatorio.apagar_progresso();
    EXPECT_EQ(escrito, terminal ? "\r\x1b[K" "3 pastas, 1.500 ficheiros..."
                                  "\r\x1b[K" "5 pastas, 1.700 ficheiros..."
                                  "\r\x1b[K"
                                : "");
  }
}

TEST(Relatorio, AMessageClearsTheProgressLineFirst) {
  std::string escrito;
  Relogio relogio;
  Relatorio relatorio([&](std::string_view texto) { escrito += texto; }, true,
                      [&] { return relogio(); });
  relogio.agora += milliseconds(2000);
  relatorio.progresso(1, 1);
  // Drops the drawn progress text, so the comparison starts with the erase sequence that the
  // message itself causes.
  escrito.clear();
  relatorio.erro("n\xC3\xA3o foi poss\xC3\xADvel ler x");
  EXPECT_EQ(escrito, "\r\x1b[Kquibrel-mkdisco: n\xC3\xA3o foi poss\xC3\xADvel ler x\n");
  EXPECT_TRUE(relatorio.houve_erros());
}

// Uses the default clock, since no progress line is involved and time does not matter.
TEST(Relatorio, WarningsDoNotCountAsErrors) {
  std::string escrito;
  Relatorio relatorio([&](std::string_view texto) { escrito += texto; }, false);
  relatorio.aviso("cuidado");
  EXPECT_EQ(escrito, "quibrel-mkdisco: aviso: cuidado\n");
  EXPECT_FALSE(relatorio.houve_erros());
}

}  // namespace
}  // namespace quibrel::mkdisco
