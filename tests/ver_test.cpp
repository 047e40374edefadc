// VER: the information text whole, then the first totals section of the listing.

#include <gtest/gtest.h>

#include <string>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

// Runs one "ver" command over the given files and returns only what the command wrote, with the
// prompts and the closing text cut away.
std::string ver(const Ficheiros& ficheiros) {
  const std::string prompt = "C:\\ > ";
  Sessao sessao(ficheiros, "ver\n");
  const std::string saida = sessao.correr();
  // The cut goes by length alone: the prompt before the command goes from the front, the second
  // prompt and `fim` from the end. With this prompt of 6 characters, 12 plus `fim.size()` are
  // dropped.
  return saida.substr(prompt.size(), saida.size() - 2 * prompt.size() - fim.size());
}

TEST(Ver, WritesTheInformationTextThenTheTotals) {
  const std::string informacao = "MS-DOS 5.00\nDisco de testes\n";
  // The unary plus turns the lambda into a function pointer, so both items of the list have one
  // type. Line ends of either form must give the same output.
  for (auto forma : {+[](const std::string& s) { return s; }, +com_crlf}) {
    EXPECT_EQ(ver({{"VER.TXT", forma(informacao)}, {"DISCO.TXT", forma(disco_usual)}}),
              informacao + totais + "\n");
  }
}

TEST(Ver, Cases) {
  const std::string linha_120(120, 'v');
  const std::string cabeca = inicio_da_listagem + bloco("C:\\", 1);
  struct Caso {
    const char* nome;
    Ficheiros ficheiros;
    std::string escrito;
  };
  // A section is its title, up to two reads after it and a blank line. Reads stop at 80
  // characters, so 120 'v' use up both (80 + 40) and "b" is left out; 80 dashes likewise leave the
  // title to start a read of its own.
  const Caso casos[] = {
      {"linha longa inteira", {{"VER.TXT", linha_120 + "\n"}}, linha_120 + "\n"},
      {"sem VER.TXT", {{"DISCO.TXT", disco_usual}}, totais + "\n"},
      {"nada", {}, ""},
      {"totais sem fim de linha", {{"DISCO.TXT", cabeca + "Total de ficheiros listados:"}}, ""},
      {"totais em maiusculas", {{"DISCO.TXT", cabeca + "TOTAL DE FICHEIROS LISTADOS:\na\nb\n"}}, ""},
      {"so a primeira seccao",
       {{"DISCO.TXT", cabeca + "Total de ficheiros listados:\na\nb\nc\nTotal de ficheiros listados:\nd\ne\n"}},
       "Total de ficheiros listados:\na\nb\n\n"},
      {"uma linha depois", {{"DISCO.TXT", cabeca + "Total de ficheiros listados:\na\n"}},
       "Total de ficheiros listados:\na\n\n"},
      {"nenhuma linha depois", {{"DISCO.TXT", cabeca + "Total de ficheiros listados:\n"}},
       "Total de ficheiros listados:\n\n"},
      {"cauda de uma linha longa",
       {{"DISCO.TXT", cabeca + std::string(80, '-') + "Total de ficheiros listados:\na\nb\n"}},
       "Total de ficheiros listados:\na\nb\n\n"},
      {"linhas seguintes longas em pedacos de 80",
       {{"DISCO.TXT", cabeca + "Total de ficheiros listados:\n" + linha_120 + "\nb\n"}},
       "Total de ficheiros listados:\n" + std::string(80, 'v') + std::string(40, 'v') + "\n\n"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(ver(caso.ficheiros), caso.escrito) << caso.nome;
}

TEST(Ver, NeverReadsTheHiddenListing) {
  // DISCOH.TXT is there to be found, so its absence from `abertos` means something; the exact
  // comparison also fixes the order of opening.
  Sessao sessao({{"VER.TXT", "x\n"}, {"DISCO.TXT", disco_usual}, {"DISCOH.TXT", disco_usual}}, "VER\n");
  sessao.correr();
  EXPECT_EQ(sessao.ficheiros->abertos, (std::vector<std::string>{"VER.TXT", "DISCO.TXT"}));
}

}  // namespace
}  // namespace quibrel
