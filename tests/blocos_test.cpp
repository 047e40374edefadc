// The one-pass walk of the blocks the extended commands read, held against
// a piece-by-piece reading by the rules DIR follows, on listings made to
// catch the pieces' edges and on random ones, whatever the reads give.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "disk/blocos.h"
#include "listagem/entrada.h"
#include "listagem/listagem.h"
#include "falsos/fonte_memoria.h"
#include "listagens_teste.h"

namespace quibrel {
namespace {

using Eventos = std::vector<std::string>;

/// Piece by piece: outside a block every piece is tried as a header; in
/// one, pieces are joined into lines and the second empty piece ends it.
Eventos modelo(const std::string& ficheiro, const std::string& base, bool abaixo, std::string_view fim) {
  LeitorTexto leitor(std::make_unique<FonteMemoria>(ficheiro));
  std::string base_maiuscula = base;
  passar_a_maiusculas(base_maiuscula);
  Eventos eventos;
  std::string pedaco;
  std::string linha;
  bool aberta = false;
  bool no_bloco = false;
  int vazias = 0;
  const auto fechar = [&] {
    if (aberta && linha.size() <= BlocosDaListagem::maior_linha && pode_acabar_em(linha, fim)) eventos.push_back("L " + linha);
    aberta = false;
    linha.clear();
  };
  while (leitor.ler_pedaco(pedaco, capacidade_longa)) {
    if (!no_bloco) {
      std::string maiusculo = pedaco;
      passar_a_maiusculas(maiusculo);
      const std::string inicio = cabecalho_esperado(base).substr(0, inicio_do_cabecalho.size() + base.size());
      if (pedaco.back() != '\n' || !maiusculo.starts_with(inicio)) continue;
      const std::string resto = maiusculo.substr(inicio.size(), maiusculo.size() - inicio.size() - 1);
      if (!resto.empty() && !(abaixo && (base.ends_with('\\') || resto.front() == '\\'))) continue;
      eventos.push_back("B " + std::string(path_do_cabecalho(pedaco)));
      no_bloco = true;
      vazias = 0;
      continue;
    }
    if (pedaco == "\n") {
      fechar();
      if (++vazias == 2) no_bloco = false;
      continue;
    }
    aberta = true;
    linha += pedaco.back() == '\n' ? pedaco.substr(0, pedaco.size() - 1) : pedaco;
    if (pedaco.back() == '\n') fechar();
  }
  if (no_bloco) fechar();
  return eventos;
}

Eventos percorrer(const std::string& ficheiro, std::size_t por_leitura, const std::string& base, bool abaixo,
                  std::string_view fim, bool ler_linhas = true) {
  LeitorTexto leitor(std::make_unique<FonteMemoria>(ficheiro, por_leitura));
  BlocosDaListagem blocos(leitor, base, abaixo);
  Eventos eventos;
  while (const auto path = blocos.proximo_bloco()) {
    eventos.push_back("B " + std::string(*path));
    while (ler_linhas) {
      const auto linha = blocos.proxima_linha(fim);
      if (!linha) break;
      eventos.push_back("L " + std::string(*linha));
    }
  }
  return eventos;
}

/// The walk that may pass over blocks without a line that may end so; then
/// "U" and the last block whose header it read.
Eventos percorrer_depressa(const std::string& ficheiro, std::size_t por_leitura, const std::string& base, bool abaixo,
                           std::string_view fim) {
  LeitorTexto leitor(std::make_unique<FonteMemoria>(ficheiro, por_leitura));
  BlocosDaListagem blocos(leitor, base, abaixo);
  Eventos eventos;
  while (const auto path = blocos.proximo_bloco_que_pode_ter(fim)) {
    eventos.push_back("B " + std::string(*path));
    while (const auto linha = blocos.proxima_linha(fim)) eventos.push_back("L " + std::string(*linha));
  }
  eventos.push_back("U " + std::string(blocos.path_do_ultimo_bloco()));
  return eventos;
}

/// The blocks that hold a line, and "U" and the last block (the one the
/// events name, if they do).
Eventos so_blocos_com_linhas(const Eventos& eventos) {
  Eventos com_linhas;
  std::string ultimo;
  for (std::size_t i = 0; i < eventos.size(); ++i) {
    if (eventos[i].front() != 'L') ultimo = eventos[i].substr(2);
    if (eventos[i].front() == 'L' || (i + 1 < eventos.size() && eventos[i + 1].front() == 'L')) {
      com_linhas.push_back(eventos[i]);
    }
  }
  com_linhas.push_back("U " + ultimo);
  return com_linhas;
}

Eventos so_blocos(Eventos eventos) {
  std::erase_if(eventos, [](const std::string& e) { return e.front() != 'B'; });
  return eventos;
}

void comparar(const std::string& ficheiro, const std::string& nome) {
  for (const std::string base : {"C:\\", "C:\\DOS", "c:\\dos\\util"}) {
    for (const bool abaixo : {false, true}) {
      for (const std::string_view fim : {"", ".EXE", "x"}) {
        const Eventos esperados = modelo(ficheiro, base, abaixo, fim);
        for (const std::size_t por_leitura : {0, 1, 7, 256, 70000}) {
          const auto onde = nome + " " + base + (abaixo ? " /S " : " ") + std::string(fim) + " reads of " +
                            std::to_string(por_leitura);
          ASSERT_EQ(percorrer(ficheiro, por_leitura, base, abaixo, fim), esperados) << onde;
          ASSERT_EQ(percorrer(ficheiro, por_leitura, base, abaixo, fim, false), so_blocos(esperados)) << onde;
          ASSERT_EQ(so_blocos_com_linhas(percorrer_depressa(ficheiro, por_leitura, base, abaixo, fim)),
                    so_blocos_com_linhas(esperados))
              << onde;
        }
      }
    }
  }
}

std::string entrada(std::string_view nome, std::size_t comprimento = 0) {
  std::string linha = "01-02-1993  10:00             1.000 ";
  if (comprimento > linha.size() + nome.size()) linha.append(comprimento - linha.size() - nome.size(), 'N');
  return linha + std::string(nome) + "\n";
}

TEST(BlocosDaListagem, FindsEveryBlockAtEveryDepthAsDirWould) {
  using namespace teste;
  const std::string h = "Direct\xA2rio de ";
  const std::string bordas =
      inicio_da_listagem + bloco("C:\\", 2) +
      // A block of the folder, then its sibling whose name starts the same. A
      // header stands in the block, and one as the last piece of a long line;
      // a line of 255 is followed by an empty piece, which ends the block.
      cabecalho("C:\\DOS") + "\n" + entrada("EDIT.EXE") + entrada("B.exe", 254) + entrada("C.EXE", 256) +
      entrada("D.EXE", 509) + entrada("E.EXE", 511) + entrada("F.EXE", 80) + entrada("G.EXE", 81) +
      cabecalho("C:\\DOS\\UTIL") + std::string(255, 'x') + h + "C:\\DOS\\UTIL\n" + entrada("A.EXE", 255) +
      "  1 ficheiro(s)\n\n" +
      cabecalho("C:\\DOSSHELL") + "\n" + entrada("S.EXE") + "\n" +
      // Found as the last piece of a long line, outside a block.
      std::string(510, 'y') + h + "c:\\dos\\util\n\n" + entrada("H.EXE") + entrada("I.EXE", 5000) + "\n" +
      "\r\n" + cabecalho("C:\\DOS") + "\r\n" + entrada("J.EXE") + "x\r\r\n\n" + std::string(70000, 'z') + "\n" +
      cabecalho("C:\\DOS\\UTIL") + "\n" + entrada("K.EXE") + "sem fim.exe";
  comparar(bordas, "edges");
  comparar(disco_usual, "usual");
  comparar(com_crlf(bordas), "edges, CR LF");
  comparar(bordas.substr(0, bordas.size() - 40) + "\x1a" + cabecalho("C:\\DOS") + "\n" + entrada("Z.EXE"),
           "ctrl-z");
  // And what the walk gives, spelt out for the folder and below it.
  const Eventos dos = percorrer(bordas, 0, "C:\\DOS", true, ".exe");
  const auto sem_fim = [](const std::string& linha) { return "L " + linha.substr(0, linha.size() - 1); };
  const Eventos esperados = {"B C:\\DOS", sem_fim(entrada("EDIT.EXE")), sem_fim(entrada("B.exe", 254)),
                             sem_fim(entrada("C.EXE", 256)), sem_fim(entrada("D.EXE", 509)),
                             sem_fim(entrada("E.EXE", 511)), sem_fim(entrada("F.EXE", 80)),
                             sem_fim(entrada("G.EXE", 81)), sem_fim(entrada("A.EXE", 255)), "B c:\\dos\\util",
                             sem_fim(entrada("H.EXE")), "B C:\\DOS", sem_fim(entrada("J.EXE")), "B C:\\DOS\\UTIL",
                             sem_fim(entrada("K.EXE")), "L sem fim.exe"};
  EXPECT_EQ(dos, esperados);
}

TEST(BlocosDaListagem, RandomListingsWalkAsDirWould) {
  std::mt19937 aleatorio(30);
  const std::vector<std::string> pastas = {"C:\\", "C:\\DOS", "c:\\dos\\UTIL", "C:\\DOSX", "D:\\DOS", "C:\\DOS\\A\\B"};
  for (int listagem = 0; listagem < 60; ++listagem) {
    std::string ficheiro;
    const int linhas = std::uniform_int_distribution<int>(0, 80)(aleatorio);
    for (int i = 0; i < linhas; ++i) {
      switch (std::uniform_int_distribution<int>(0, 6)(aleatorio)) {
        case 0: ficheiro += teste::cabecalho(pastas[aleatorio() % pastas.size()]); break;
        case 1: case 2: ficheiro += "\n"; break;
        case 3: ficheiro += entrada("X.EXE", std::uniform_int_distribution<std::size_t>(40, 600)(aleatorio)); break;
        case 4: ficheiro += std::string(255 * (1 + aleatorio() % 2), 'w') + "\n"; break;
        case 5: ficheiro += aleatorio() % 2 ? "\r\n" : std::string(120, 'c') + "\r" + std::string(135, 'c') + "\n"; break;
        default: ficheiro += entrada("Y.TXT"); break;
      }
    }
    comparar(ficheiro, "random " + std::to_string(listagem));
  }
}


// Listings of many blocks where a name sought is rare, so the quick walk
// passes over long stretches by their last lines; among them, what could
// mislead that: headers within blocks and as a long line's last piece,
// sibling folders, lines of 255, extra empty lines, CRs with no LF after
// them (one within a name sought), and a Ctrl-Z near the end.
TEST(BlocosDaListagem, LongListingsWithFewMatchesWalkAsDirWould) {
  using namespace teste;
  std::mt19937 aleatorio(3030);
  const auto um_em = [&](unsigned n) { return aleatorio() % n == 0; };
  const std::vector<std::string> pastas = {"C:\\", "C:\\DOS", "c:\\dos\\UTIL", "C:\\DOSX", "D:\\DOS", "C:\\DOS\\A\\B",
                                           "C:\\WINDOWS"};
  const auto ruido = [&]() -> std::string {
    switch (aleatorio() % 8) {
      case 0: return cabecalho(pastas[aleatorio() % pastas.size()]);
      case 1: return std::string(255 * (1 + aleatorio() % 2), 'w') + "\n";
      case 2: return std::string(255 + aleatorio() % 300, 'y') + cabecalho(pastas[aleatorio() % pastas.size()]);
      case 3: return "\n";
      case 4: return "\r\r\n";
      case 5: return entrada("R.EX\rE");
      case 6: return entrada("\rQ.TXT");
      default: return entrada("N.EXE");
    }
  };
  for (int listagem = 0; listagem < 24; ++listagem) {
    std::string ficheiro = inicio_da_listagem;
    const unsigned raro = 20 + aleatorio() % 200;
    for (int b = 0; b < 400; ++b) {
      ficheiro += cabecalho(pastas[aleatorio() % pastas.size()]) + "\n";
      const int entradas = static_cast<int>(aleatorio() % 12);
      for (int i = 0; i < entradas; ++i) {
        ficheiro += um_em(raro) ? ruido() : um_em(raro) ? entrada("M.EXE") : entrada("F" + std::to_string(i) + ".TXT");
      }
      ficheiro += "  " + std::to_string(entradas) + " ficheiro(s)  1.000 bytes\n" + (um_em(raro) ? ruido() : "\n");
    }
    // The file ends at a Ctrl-Z within the last blocks.
    if (listagem % 4 == 3) ficheiro.insert(ficheiro.size() - 2000, "\x1a");
    if (listagem % 2 == 1) ficheiro = com_crlf(ficheiro);
    const std::string nome = "long " + std::to_string(listagem);
    for (const std::string base : {"C:\\", "C:\\DOS", "c:\\dos\\util"}) {
      for (const bool abaixo : {false, true}) {
        for (const std::string_view fim : {".EXE", "E"}) {
          const Eventos esperados = so_blocos_com_linhas(modelo(ficheiro, base, abaixo, fim));
          for (const std::size_t por_leitura : {0, 4099, 70000}) {
            ASSERT_EQ(so_blocos_com_linhas(percorrer_depressa(ficheiro, por_leitura, base, abaixo, fim)), esperados)
                << nome << " " << base << (abaixo ? " /S " : " ") << fim << " reads of " << por_leitura;
          }
        }
      }
    }
  }
}


// After a long stretch passed over by its last lines, the last block is the
// one whose header was read as a header: not a header's line within a block
// (whether that block opened in the stretch or before it), and a header that
// is a long line's last piece all the same.
TEST(BlocosDaListagem, TheLastBlockAfterALongStretchIsTheOneReadLast) {
  using namespace teste;
  std::string outro_disco;
  for (int i = 0; i < 200; ++i) outro_disco += bloco("D:\\DOS", 2);
  const std::string longa = std::string(255, 'y') + cabecalho("C:\\DOS\\B");
  const struct {
    const char* nome;
    std::string ficheiro;
  } casos[] = {
      {"a header's line in a block opened in the stretch",
       inicio_da_listagem + outro_disco + cabecalho("C:\\DOS") + cabecalho("C:\\DOS\\UTIL") + "\n" + entrada("A.TXT") +
           "\n" + outro_disco},
      {"a header's line in a block opened before it",
       inicio_da_listagem + outro_disco + cabecalho("C:\\DOS") + "\n" + entrada("XE.TXT") + cabecalho("C:\\DOS\\UTIL") +
           entrada("A.TXT") + "\n" + outro_disco},
      {"a header as a long line's last piece",
       inicio_da_listagem + bloco("C:\\DOS\\A", 1) + outro_disco + longa + "\n" + entrada("A.TXT") + "\n" + outro_disco},
  };
  for (const auto& caso : casos) {
    for (const std::string& ficheiro : {caso.ficheiro, com_crlf(caso.ficheiro)}) {
      const Eventos esperados = so_blocos_com_linhas(modelo(ficheiro, "C:\\DOS", true, ".EXE"));
      ASSERT_EQ(so_blocos_com_linhas(percorrer_depressa(ficheiro, 0, "C:\\DOS", true, ".EXE")), esperados) << caso.nome;
      EXPECT_NE(esperados.back(), "U C:\\DOS\\UTIL") << caso.nome;
    }
  }
}

}  // namespace
}  // namespace quibrel
