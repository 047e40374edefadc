// CD, CD.. and the root form over a listing of C:\, C:\DOS and C:\DOS\UTIL.

#include <gtest/gtest.h>

#include <string>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

const std::string invalido = "Direct\xA2rio inv\xA0lido\n\n";

struct Caso {
  const char* de;
  std::string linha;
  const char* para;
  bool mensagem;
};

/// Runs one line at `de` and checks where it leads and whether it complains.
void verificar(const Ficheiros& ficheiros, const Caso& caso) {
  Sessao sessao(ficheiros, caso.linha + "\n");
  sessao.shell->path = caso.de;
  const std::string esperado = std::string(caso.de) + " > " + (caso.mensagem ? invalido : "") +
                               caso.para + " > " + fim;
  EXPECT_EQ(sessao.correr(), esperado) << caso.de << " | " << caso.linha;
}

TEST(Cd, MovesThroughTheTreeAsTheListingHoldsIt) {
  const Caso casos[] = {
      {"C:\\", "CD DOS", "C:\\DOS", false},
      {"C:\\", "cd dos", "C:\\DOS", false},
      {"C:\\", "CD \\DOS\\UTIL", "C:\\DOS\\UTIL", false},
      {"C:\\DOS", "CD\\DOS\\UTIL", "C:\\DOS\\UTIL", false},
      {"C:\\DOS\\UTIL", "cd \\dos\\util", "C:\\DOS\\UTIL", false},
      {"C:\\DOS", "CD UTIL", "C:\\DOS\\UTIL", false},
      {"C:\\DOS\\UTIL", "CD\\", "C:\\", false},
      {"C:\\DOS", "CD \\", "C:\\", false},
      {"C:\\DOS\\UTIL", "CD C:\\", "C:\\", false},
      {"C:\\DOS\\UTIL", "CD..", "C:\\DOS", false},
      {"C:\\DOS", "cd..", "C:\\", false},
      {"C:\\", "CD..", "C:\\", false},
      // Without a backslash nothing is cut, and a bare drive is a root again.
      {"D:", "CD..", "D:\\", false},
      {"DOS", "CD..", "DOS", false},
      {"C:\\", "CD ", "C:\\", false},
      // A failure drops only the last name of the tried path.
      {"C:\\DOS", "CD ..", "C:\\DOS", true},
      {"C:\\", "CD JOGOS", "C:\\", true},
      {"C:\\DOS", "CD \\JOGOS", "C:\\", true},
      {"C:\\", "CD DOS\\NADA", "C:\\DOS", true},
      {"C:\\", "CD NADA\\SUB", "C:\\NADA", true},
      {"C:\\", "CD DOS\\", "C:\\DOS", true},
      {"C:\\", "CD c:\\", "C:\\c:", true},
      {"C:\\DOS", "CD ", "C:\\DOS", true},
      {"C:\\", "CD DOS ", "C:\\", true},
  };
  for (const std::string& disco : {disco_usual, com_crlf(disco_usual)}) {
    for (const Caso& caso : casos) verificar({{"DISCO.TXT", disco}}, caso);
  }
}

TEST(Cd, TakesThePathAsTheLastMatchingHeaderWritesIt) {
  const std::string disco =
      inicio_da_listagem + bloco("C:\\", 1) + bloco("c:\\Jogos", 1) + bloco("C:\\JOGOS", 1) +
      bloco("c:\\jogos", 1) + bloco("C:\\A\x80\x8E" "O", 1) + bloco("C:\\[Y\\]^", 1) + cabecalho("C:\\BRANCO ") +
      std::string(255, '-') + cabecalho("C:\\CAUDA") + bloco("C:\\DEPOIS", 1) + "\x1a" +
      bloco("C:\\ESCONDIDO", 1);
  const Caso casos[] = {
      {"C:\\", "cd JOGOS", "c:\\jogos", false},
      // Only a-z change case: an accented letter must be the same byte.
      {"C:\\", "CD A\x80\x8E" "O", "C:\\A\x80\x8E" "O", false},
      {"C:\\", "cd a\x87\x84o", "C:\\", true},
      // Nor are the four bytes after z the capitals of those after Z.
      {"C:\\", "cd [y\\]^", "C:\\[Y\\]^", false},
      {"C:\\", "CD {y|}~", "C:\\", true},
      {"C:\\", "CD BRANCO", "C:\\", true},
      // The tail piece of a longer line is judged on its own.
      {"C:\\", "CD CAUDA", "C:\\CAUDA", false},
      {"C:\\", "CD DEPOIS", "C:\\DEPOIS", false},
      {"C:\\", "CD ESCONDIDO", "C:\\", true},
  };
  for (const Caso& caso : casos) verificar({{"DISCO.TXT", disco}}, caso);
}

TEST(Cd, AHeaderOf255CharactersOrMoreIsNeverFound) {
  const std::string nome_241(241 - 3, 'N');
  const std::string nome_240(240 - 3, 'N');
  const std::string disco = inicio_da_listagem + bloco("C:\\", 1) + bloco("C:\\" + nome_241, 1) +
                            bloco("C:\\" + nome_240, 1);
  verificar({{"DISCO.TXT", disco}}, {"C:\\", "CD " + nome_241, "C:\\", true});
  verificar({{"DISCO.TXT", disco}}, {"C:\\", "CD " + nome_240, ("C:\\" + nome_240).c_str(), false});
}

TEST(Cd, RootFormKeepsTheDriveAndReadsNoFile) {
  Sessao sessao({{"DISCO.TXT", disco_usual}}, "CD C:\\\n");
  sessao.shell->path = "D:\\JOGOS";
  EXPECT_EQ(sessao.correr(), "D:\\JOGOS > D:\\ > " + fim);
  EXPECT_TRUE(sessao.ficheiros->abertos.empty());
}

TEST(Cd, WorksOnAnotherDrive) {
  const std::string disco = inicio_da_listagem + bloco("D:\\", 1) + bloco("D:\\JOGOS", 1);
  verificar({{"DISCO.TXT", disco}}, {"D:\\", "cd jogos", "D:\\JOGOS", false});
  verificar({{"DISCO.TXT", disco}}, {"D:\\JOGOS", "CD\\", "D:\\", false});
}

TEST(Cd, UpFromAStartingDirectoryWithoutABackslashIsTheRoot) {
  Sessao sessao({{"DISCO.TXT", inicio_da_listagem + cabecalho("D:")}}, "CD..\n");
  EXPECT_EQ(sessao.correr(), "D: > D:\\ > " + fim);
}

// Only a drive letter and ":" become a root again: two other characters
// left by CD.. stay as they are.
TEST(Cd, UpToTwoCharactersThatAreNoDriveStaysThere) {
  Sessao sessao({{"DISCO.TXT", inicio_da_listagem + cabecalho("AB\\X")}}, "CD..\nCD..\n");
  EXPECT_EQ(sessao.correr(), "AB\\X > AB > AB > " + fim);
}

TEST(Cd, WithoutTheListingOnlyTheFileFreeFormsWork) {
  const Caso casos[] = {
      {"C:\\", "CD DOS", "C:\\", true},       {"C:\\DOS", "CD..", "C:\\", false},
      {"C:\\DOS", "CD C:\\", "C:\\", false},  {"C:\\DOS", "CD\\", "C:\\", true},
      {"C:\\", "CD \\", "C:\\", true},
  };
  for (const Caso& caso : casos) verificar({}, caso);
  // A directory of the hidden-file listing alone cannot be entered.
  verificar({{"DISCOH.TXT", disco_usual}}, {"C:\\", "CD DOS", "C:\\", true});
}

TEST(Cd, ATriedPathOver511CharactersChangesNothing) {
  const std::string longo(600, 'X');
  verificar({{"DISCO.TXT", disco_usual}}, {"C:\\DOS\\UTIL", "CD " + longo, "C:\\DOS\\UTIL", true});
  verificar({{"DISCO.TXT", disco_usual}}, {"C:\\DOS", "CD \\" + longo, "C:\\", true});
  // Exactly 511 characters is still tried, so the failure drops the last
  // name; one more is not tried, and nothing changes.
  verificar({{"DISCO.TXT", disco_usual}}, {"C:\\DOS", "CD A\\" + std::string(502, 'Y'), "C:\\DOS\\A", true});
  verificar({{"DISCO.TXT", disco_usual}}, {"C:\\DOS", "CD A\\" + std::string(503, 'Y'), "C:\\DOS", true});
  verificar({{"DISCO.TXT", disco_usual}}, {"C:\\", "CD " + std::string(508, 'Y'), "C:\\", true});
}

TEST(Cd, ThenDirWhenTheLineAlsoHoldsDir) {
  const std::string disco = inicio_da_listagem + bloco("C:\\", 1) + bloco("C:\\DIRECT", 1);
  Sessao sessao({{"DISCO.TXT", disco}}, "CD \\DIRECT\n");
  EXPECT_EQ(sessao.correr(), "C:\\ > " + volume_escrito + bloco("C:\\DIRECT", 1) +
                                 "C:\\DIRECT > " + fim);
}

}  // namespace
}  // namespace quibrel
