// The data-file reader and the header and totals searches, against a plain
// byte-at-a-time reading of the same bytes, over many random files.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "disk/procura.h"
#include "ficheiros/leitor_texto.h"
#include "listagem/listagem.h"

namespace quibrel {
namespace {

/// Text mode the plain way: one byte at a time, no memory, no skipping.
class LeitorSimples {
 public:
  explicit LeitorSimples(std::string bytes) : bytes_(std::move(bytes)) {
    bytes_ = bytes_.substr(0, bytes_.find('\x1a'));
  }

  std::optional<std::string> pedaco(std::size_t capacidade) {
    std::string linha;
    while (linha.size() < capacidade - 1 && posicao_ < bytes_.size()) {
      const char c = bytes_[posicao_++];
      if (c == '\r') continue;
      linha.push_back(c);
      if (c == '\n') break;
    }
    if (linha.empty()) return std::nullopt;
    return linha;
  }

  /// As many pieces as make up `juntos`, which must be their start; each
  /// must be neither empty nor just a LF, and the last must end a line.
  ::testing::AssertionResult seguidos(std::string_view juntos, std::size_t capacidade) {
    std::string lidos;
    while (lidos.size() < juntos.size()) {
      const auto linha = pedaco(capacidade);
      if (!linha || linha->front() == '\n') return ::testing::AssertionFailure() << "not pieces of whole lines";
      lidos += *linha;
    }
    if (lidos != juntos) return ::testing::AssertionFailure() << "joined \"" << juntos << "\", read \"" << lidos << "\"";
    if (!lidos.empty() && lidos.back() != '\n') return ::testing::AssertionFailure() << "ends within a line";
    return ::testing::AssertionSuccess();
  }

  std::optional<std::string> procurar(std::size_t capacidade, const std::string& procurado, bool sem_caixa) {
    while (auto linha = pedaco(capacidade)) {
      std::string comparada = *linha;
      if (sem_caixa) {
        for (char& c : comparada) {
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
      }
      if (comparada == procurado) return linha;
    }
    return std::nullopt;
  }

 private:
  std::string bytes_;
  std::size_t posicao_ = 0;
};

/// Hands its bytes out in small reads of random size, so every piece and
/// every line may straddle a refill; or, with `inteiras`, each read as large
/// as asked, so that the reader's memory fills to its end. With `passa`, it
/// passes over lines without the bytes asked about, as far as any line
/// start it may (picked at random, as a source that knows only some of its
/// blocks would) or to the end: what is read must not change.
class FonteAosBocados : public FonteBytes {
 public:
  FonteAosBocados(std::string bytes, unsigned semente, bool inteiras = false, bool passa = false)
      : bytes_(std::move(bytes)), aleatorio_(semente), inteiras_(inteiras), passa_(passa) {}
  std::size_t ler(char* destino, std::size_t maximo) override {
    const std::size_t bocado = inteiras_ ? maximo : std::uniform_int_distribution<std::size_t>(1, 97)(aleatorio_);
    const std::size_t n = std::min({maximo, bocado, bytes_.size() - lidos_});
    std::copy_n(bytes_.data() + lidos_, n, destino);
    lidos_ += n;
    return n;
  }
  std::uint64_t passar_linhas_sem(char a, char b) override {
    if (!passa_) return 0;
    const std::size_t com = bytes_.find_first_of(std::string{a, b}, lidos_);
    std::vector<std::size_t> inicios;
    for (std::size_t lf = bytes_.find('\n', lidos_); lf < com && lf != std::string::npos; lf = bytes_.find('\n', lf + 1)) {
      inicios.push_back(lf + 1);
    }
    if (com == std::string::npos) inicios.push_back(bytes_.size());
    // Now and then it cannot tell, as a source that does not know yet.
    if (inicios.empty() || std::uniform_int_distribution<int>(0, 3)(aleatorio_) == 0) return 0;
    const std::size_t ate = inicios[std::uniform_int_distribution<std::size_t>(0, inicios.size() - 1)(aleatorio_)];
    const std::size_t passados = ate - lidos_;
    lidos_ = ate;
    return passados;
  }

 private:
  std::string bytes_;
  std::size_t lidos_ = 0;
  std::mt19937 aleatorio_;
  bool inteiras_;
  bool passa_;
};

const std::string path_procurada = "C:\\DOS\\UTIL";

/// A random file made of the things that trouble a reader: headers in any
/// case (of the path sought and of others), totals lines, lines of 79 to 82
/// and 254 to 257 characters ending in either, CR anywhere, Ctrl-Z, NUL,
/// bytes above 0x7F, and sometimes no final LF or nothing at all.
std::string ficheiro_aleatorio(std::mt19937& aleatorio) {
  auto ate = [&](int n) { return std::uniform_int_distribution<int>(0, n)(aleatorio); };
  auto em_caixa_qualquer = [&](std::string texto) {
    for (char& c : texto) {
      if (ate(1) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return texto;
  };
  auto cabecalho = [&] {
    const char* paths[] = {"C:\\DOS\\UTIL", "C:\\DOS", "C:\\DOS\\UTI", "C:\\DOS\\UTIL ", "C:\\"};
    return em_caixa_qualquer("Direct\xA2rio de " + std::string(paths[ate(4)]));
  };
  const std::string totais = ate(5) ? "Total de ficheiros listados:" : "TOTAL de ficheiros listados:";
  std::string ficheiro;
  const int linhas = ate(12) == 0 ? 0 : ate(30);
  for (int i = 0; i < linhas; ++i) {
    std::string linha;
    switch (ate(9)) {
      case 0:
      case 1: linha = cabecalho(); break;
      case 2: linha = totais; break;
      case 3: {
        // A long line whose last piece, of either capacity, may be a header or the totals.
        const int comprimentos[] = {79, 80, 81, 82, 254, 255, 256, 257, 160, 510};
        linha.assign(static_cast<std::size_t>(comprimentos[ate(9)]), static_cast<char>('a' + ate(25)));
        if (ate(1)) linha += ate(1) ? cabecalho() : totais;
        break;
      }
      case 4: linha.assign(static_cast<std::size_t>(ate(6)), ' '); break;
      case 5:
        for (int j = ate(20); j > 0; --j) linha.push_back("ab\xA2\x84\x1a\0:Z \r"[ate(9)]);
        break;
      default: linha = "01-02-1993  10:00   1.000 F" + std::to_string(ate(99)) + ".TXT"; break;
    }
    // A CR anywhere, or a few of them.
    for (int j = ate(3) == 0 ? ate(3) : 0; j > 0; --j) {
      linha.insert(static_cast<std::size_t>(ate(static_cast<int>(linha.size()))), 1, '\r');
    }
    ficheiro += linha;
    if (i + 1 < linhas || ate(3)) ficheiro += ate(1) ? "\r\n" : "\n";
  }
  if (ate(15) == 0) ficheiro.insert(static_cast<std::size_t>(ate(static_cast<int>(ficheiro.size()))), 1, '\x1a');
  return ficheiro;
}

/// Runs the same random steps on both readers and wants the same answers.
void comparar(const std::string& ficheiro, unsigned semente, bool leituras_inteiras = false, bool passa = false) {
  std::mt19937 aleatorio(semente);
  LeitorTexto rapido(std::make_unique<FonteAosBocados>(ficheiro, semente, leituras_inteiras, passa));
  LeitorSimples simples(ficheiro);
  const std::string esperado = cabecalho_esperado(path_procurada);
  std::string linha;
  for (int passo = 0;; ++passo) {
    SCOPED_TRACE(passo);
    std::optional<std::string> dele;
    bool encontrou = false;
    switch (std::uniform_int_distribution<int>(0, 5)(aleatorio)) {
      case 0:
        encontrou = rapido.ler_pedaco(linha, capacidade_curta);
        dele = simples.pedaco(capacidade_curta);
        break;
      case 1:
        encontrou = rapido.ler_pedaco(linha, capacidade_longa);
        dele = simples.pedaco(capacidade_longa);
        break;
      case 2: {
        // The piece seen in the reader's memory, as DIR takes it.
        const auto visto = rapido.ler_pedaco(capacidade_longa);
        encontrou = visto.has_value();
        if (visto) linha.assign(*visto);
        dele = simples.pedaco(capacidade_longa);
        break;
      }
      case 3: {
        // The lines that DIR writes together, then the piece after them.
        const std::string juntos(rapido.ler_pedacos_cheios(capacidade_longa));
        ASSERT_TRUE(simples.seguidos(juntos, capacidade_longa));
        encontrou = rapido.ler_pedaco(linha, capacidade_longa);
        dele = simples.pedaco(capacidade_longa);
        break;
      }
      case 4:
        encontrou = procurar_cabecalho(rapido, esperado, linha);
        dele = simples.procurar(capacidade_longa, esperado, true);
        break;
      default:
        encontrou = procurar_totais(rapido, linha);
        dele = simples.procurar(capacidade_curta, std::string(linha_de_totais), false);
        break;
    }
    ASSERT_EQ(encontrou, dele.has_value());
    if (!encontrou) break;
    ASSERT_EQ(linha, *dele);
  }
  // Both at the end.
  EXPECT_FALSE(rapido.ler_pedaco(linha, capacidade_longa));
}

TEST(Procura, GivesThePiecesAndVerdictsOfAPlainReading) {
  std::mt19937 aleatorio(20260105);
  for (unsigned caso = 0; caso < 4000; ++caso) {
    const std::string ficheiro = ficheiro_aleatorio(aleatorio);
    SCOPED_TRACE("caso " + std::to_string(caso));
    comparar(ficheiro, caso);
    if (HasFatalFailure()) return;
  }
}

TEST(Procura, LinesLongerThanItsMemory) {
  const std::string cabecalho = "Direct\xA2rio de c:\\dos\\util\n";
  const std::string totais(linha_de_totais);
  // Long enough for any memory a reader might keep, and cut so that the
  // header or the totals stand as the line's last piece, or just miss it.
  for (const std::size_t comprimento : {std::size_t{255} * 1000, std::size_t{255} * 1000 + 1,
                                        std::size_t{80} * 3000, std::size_t{80} * 3000 - 1}) {
    const std::string com_cr = "Total de fi\rcheiros listados:\n";
    for (const std::string& fim : {cabecalho, "x\r" + cabecalho, totais, com_cr}) {
      const std::string ficheiro = std::string(comprimento, 'x') + fim + "\r\n" + fim;
      SCOPED_TRACE(comprimento);
      for (unsigned semente = 0; semente < 4; ++semente) comparar(ficheiro, semente);
    }
  }
}

// A source that passes over lines without the anchor or Ctrl-Z, to any
// line start it may, changes no piece and no verdict: in short files read
// in small bites or whole, and past lines longer than the memory.
TEST(Procura, LinesPassedOverChangeNothing) {
  std::mt19937 aleatorio(20270102);
  for (unsigned caso = 0; caso < 2000; ++caso) {
    const std::string ficheiro = ficheiro_aleatorio(aleatorio);
    SCOPED_TRACE("caso " + std::to_string(caso));
    comparar(ficheiro, caso, caso % 2 == 0, true);
    if (HasFatalFailure()) return;
  }
  const std::string cabecalho = "Direct\xA2rio de c:\\dos\\util\n";
  const std::string longa(LeitorTexto::tamanho_da_memoria + 1000, 'x');
  for (const std::string& ficheiro : {longa + "\n" + cabecalho + longa + cabecalho, longa + cabecalho + "\n" + longa,
                                      longa + std::string(linha_de_totais) + longa + "\x1a" + cabecalho,
                                      cabecalho + longa + "\r\n" + longa}) {
    for (unsigned semente = 0; semente < 8; ++semente) comparar(ficheiro, semente, semente % 2 == 0, true);
  }
}

/// The file read as the commands read it, from the start each time: every
/// header sought, every totals line, and the lines as DIR takes them.
void ler_como_os_comandos(const std::string& ficheiro, bool leituras_inteiras) {
  const std::string esperado = cabecalho_esperado(path_procurada);
  const std::string totais(linha_de_totais);
  std::string linha;
  {
    LeitorTexto rapido(std::make_unique<FonteAosBocados>(ficheiro, 1, leituras_inteiras));
    LeitorSimples simples(ficheiro);
    while (procurar_cabecalho(rapido, esperado, linha)) ASSERT_EQ(linha, simples.procurar(capacidade_longa, esperado, true));
    ASSERT_EQ(simples.procurar(capacidade_longa, esperado, true), std::nullopt);
  }
  {
    LeitorTexto rapido(std::make_unique<FonteAosBocados>(ficheiro, 2, leituras_inteiras));
    LeitorSimples simples(ficheiro);
    while (procurar_totais(rapido, linha)) ASSERT_EQ(linha, simples.procurar(capacidade_curta, totais, false));
    ASSERT_EQ(simples.procurar(capacidade_curta, totais, false), std::nullopt);
  }
  LeitorTexto rapido(std::make_unique<FonteAosBocados>(ficheiro, 3, leituras_inteiras));
  LeitorSimples simples(ficheiro);
  for (;;) {
    ASSERT_TRUE(simples.seguidos(rapido.ler_pedacos_cheios(capacidade_longa), capacidade_longa));
    const auto pedaco = rapido.ler_pedaco(capacidade_longa);
    ASSERT_EQ(pedaco, simples.pedaco(capacidade_longa));
    if (!pedaco) break;
  }
}

TEST(Procura, MatchesAcrossARefillACrAndAPieceBoundary) {
  const std::string cabecalho = "Direct\xA2rio de c:\\dos\\util";
  const std::string totais = "Total de ficheiros listados:";
  for (const std::string& procurado : {cabecalho, totais}) {
    // No CR, or one before it, within it, or before its LF.
    for (const std::size_t cr : {std::string::npos, std::size_t{0}, std::size_t{7}, procurado.size()}) {
      std::string linha = procurado;
      if (cr != std::string::npos) linha.insert(cr, "\r");
      linha += "\n";
      // A line by itself; the last piece of a longer line, of either
      // capacity; or a byte more than that, so no piece of its own.
      for (const std::size_t antes : {0, 255, 80, 254}) {
        // Its first bytes in the memory's first filling, the rest in the next.
        for (const std::size_t depois_do_fim : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{8},
                                                linha.size() - 2, linha.size() - 1, linha.size(), linha.size() + 1}) {
          const std::size_t enchimento = LeitorTexto::tamanho_da_memoria - depois_do_fim - antes;
          std::string ficheiro;
          while (ficheiro.size() + 50 < enchimento) ficheiro += "01-02-1993  10:00   1.000 F.TXT" + std::string(17, ' ') + "\r\n";
          ficheiro += std::string(enchimento - ficheiro.size() - 1, ' ') + "\n";
          ficheiro += std::string(antes, 'x') + linha + "\r\n" + linha + "fim\r\n";
          SCOPED_TRACE(testing::Message() << "\"" << procurado << "\", CR at " << cr << ", after " << antes
                                          << ", " << depois_do_fim << " bytes past the memory's end");
          for (const bool inteiras : {true, false}) {
            ler_como_os_comandos(ficheiro, inteiras);
            if (HasFatalFailure()) return;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quibrel
