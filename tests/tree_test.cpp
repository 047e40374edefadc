// TREE in the extended mode: the folders from the current one down, drawn
// with code page 860's lines (or ASCII with /A), their files with /F.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

// Each piece is four columns wide, so a row is one piece per level above it and then the branch:
// `segue` where that ancestor has a later sibling, `vazio` where it was the last.
const std::string ramo = "\xC3\xC4\xC4\xC4";
const std::string ultimo = "\xC0\xC4\xC4\xC4";
const std::string segue = "\xB3   ";
const std::string vazio = "    ";

std::string pasta(std::string_view nome) { return "01-02-1993  10:00    <DIR>          " + std::string(nome) + "\n"; }
std::string ficheiro(std::string_view nome) { return "01-02-1993  10:00             1.000 " + std::string(nome) + "\n"; }

/// A block whose entries are the folders `pastas` and the files `ficheiros`, files first.
std::string bloco_com(std::string_view path, const std::vector<std::string>& pastas,
                      const std::vector<std::string>& ficheiros = {}) {
  // The "." and ".." entries go into every block, the root's too, and no expected drawing shows
  // them. The closing count takes in files only.
  std::string texto = cabecalho(path) + "\n" + pasta(".") + pasta("..");
  for (const std::string& nome : ficheiros) texto += ficheiro(nome);
  for (const std::string& nome : pastas) texto += pasta(nome);
  return texto + "     " + std::to_string(ficheiros.size()) + " ficheiro(s)\n\n";
}

std::string em(const Ficheiros& ficheiros, const std::string& guiao, const std::string& path = "C:\\") {
  return no_modo_alargado(ficheiros, guiao, path);
}

// DOS has a sibling after it and a subfolder, so its children need the vertical line; JOGOS is
// empty, for the case without subfolders.
const std::string usual = inicio_da_listagem + bloco_com("C:\\", {"DOS", "JOGOS"}, {"COMMAND.COM"}) +
                          bloco_com("C:\\DOS", {"UTIL"}, {"EDIT.COM", "EDIT.HLP"}) + bloco_com("C:\\DOS\\UTIL", {}, {"PK.EXE"}) +
                          bloco_com("C:\\JOGOS", {}) + totais;

TEST(Tree, DrawsTheFoldersWithTheCodePagesLines) {
  EXPECT_EQ(em({{"DISCO.TXT", usual}}, "TREE\n"),
            volume_escrito + "C:\\\n" + ramo + "DOS\n" + segue + ultimo + "UTIL\n" + ultimo + "JOGOS\n\n");
  EXPECT_EQ(em({{"DISCO.TXT", usual}}, "tree /a\n"), volume_escrito + "C:\\\n+---DOS\n|   \\---UTIL\n\\---JOGOS\n\n");
  EXPECT_EQ(em({{"DISCO.TXT", usual}}, "TREE\n", "C:\\DOS"), volume_escrito + "C:\\DOS\n" + ultimo + "UTIL\n\n");
  const std::string sem_subpastas = volume_escrito + "C:\\JOGOS\nN\x84o existem subpastas\n\n";
  EXPECT_EQ(em({{"DISCO.TXT", usual}}, "TREE\n", "C:\\JOGOS"), sem_subpastas);
}

TEST(Tree, WithFTheFilesOfEachFolderUnderIt) {
  // Files take their folder's prefix plus one more piece: `segue` if subfolders follow, `vazio` if
  // not. PK.EXE thus gets `segue` for DOS, `vazio` for UTIL as the last child and `vazio` for
  // having no subfolders. The row after a folder's files keeps the vertical lines but no trailing
  // blanks; JOGOS, without files, gets no such row.
  EXPECT_EQ(em({{"DISCO.TXT", usual}}, "TREE /F\n"),
            volume_escrito + "C:\\\n" + segue + "COMMAND.COM\n\xB3\n" + ramo + "DOS\n" + segue + segue + "EDIT.COM\n" +
                segue + segue + "EDIT.HLP\n" + segue + "\xB3\n" + segue + ultimo + "UTIL\n" + segue + vazio + vazio +
                "PK.EXE\n\xB3\n" + ultimo + "JOGOS\n\n");
}

TEST(Tree, ADeepTree) {
  std::string disco = inicio_da_listagem;
  std::string esperado = volume_escrito + "C:\\\n";
  std::string path = "C:\\";
  for (int nivel = 0; nivel < 60; ++nivel) {
    const std::string nome = "N" + std::to_string(nivel);
    disco += bloco_com(path, {nome});
    // Every folder is an only child, so nothing but blanks precede its branch: N2 stands after 8
    // spaces.
    esperado += std::string(4 * nivel, ' ') + ultimo + nome + "\n";
    // The root already ends in a backslash; only deeper levels need one added.
    path += (nivel == 0 ? "" : "\\") + nome;
  }
  disco += bloco_com(path, {});
  EXPECT_EQ(em({{"DISCO.TXT", disco}}, "TREE\n"), esperado + "\n");
}

TEST(Tree, AWideTree) {
  std::vector<std::string> nomes;
  for (int i = 0; i < 500; ++i) nomes.push_back("P" + std::to_string(i));
  std::string disco = inicio_da_listagem + bloco_com("C:\\", nomes);
  std::string esperado = volume_escrito + "C:\\\n";
  for (const std::string& nome : nomes) {
    disco += bloco_com("C:\\" + nome, {"A", "B"});
    disco += bloco_com("C:\\" + nome + "\\A", {});
    disco += bloco_com("C:\\" + nome + "\\B", {});
    // Names are unique, so this holds for P499 alone: it closes the root's line, and its children
    // A and B are indented with blanks.
    const bool ultima = nome == nomes.back();
    esperado += (ultima ? ultimo : ramo) + nome + "\n";
    esperado += (ultima ? vazio : segue) + ramo + "A\n" + (ultima ? vazio : segue) + ultimo + "B\n";
  }
  EXPECT_EQ(em({{"DISCO.TXT", disco}}, "TREE\n"), esperado + "\n");
}

TEST(Tree, CtrlCStopsTheDrawing) {
  Sessao parada({{"DISCO.TXT", usual}}, "TREE\n");
  parada.shell->modo = Modo::alargado;
  parada.shell->tempo_de_atrazo = 1;
  // Ctrl-C is counted in waits, hence the nonzero delay above. The drawing ends after the DOS row,
  // and the prompt that follows shows the session goes on.
  parada.consola->ctrl_c_daqui_a_esperas = 2;
  EXPECT_EQ(parada.correr(), "C:\\ > " + volume_escrito + "C:\\\n" + ramo + "DOS\n\nC:\\ > " + fim);
}

}  // namespace
}  // namespace quibrel
