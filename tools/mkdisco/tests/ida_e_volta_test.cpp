// A real folder pictured by the real tool, then browsed by the real shell.

#include <unistd.h>

#include <gtest/gtest.h>

#include "execucao_teste.h"
#include "processo_teste.h"
#include "disk/mensagens_disco.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

// What one folder must look like in the shell after CD and DIR. The texts are pieces of whole
// lines, column blanks included, so a shifted column fails the search.
struct Pasta {
  std::string caminho_dos;
  /// Names its DIR must show, in code page 860.
  std::vector<std::string> entradas;
  std::string resumo;
};

/// Runs the shell in `pasta` with `guiao` as its input; what it wrote.
std::string correr_shell(const fs::path& pasta, const std::string& guiao) {
  // The script must end with "sair" and the shell must leave with 0, or the calling test fails
  // here, though it goes on with whatever output there was.
  const auto execucao = quibrel::teste::executar(pasta, guiao);
  EXPECT_EQ(execucao.fim.estado, 0);
  return execucao.saida;
}

// Builds a tree with accented, CJK, hidden, linked and unreadable entries, pictures it with the
// real binary, then walks all the expected folders in one shell session. The checks afterwards
// search that session's single transcript.
TEST(IdaEVolta, EveryFolderCanBeEnteredAndListed) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  const fs::path saida = pasta.caminho() / "saida";
  // Root reads a folder whatever its mode, so the closed folder is made, and exit status 1
  // expected, only for an ordinary user.
  const bool root = geteuid() == 0;
  fs::create_directories(origem / "Fotos" / "F\xC3\xA9rias 2023" / "A\xC3\xA7\xC3\xA3o");
  fs::create_directories(origem / "\xE6\x97\xA5\xE6\x9C\xAC");
  fs::create_directories(origem / ".git" / "objects");
  fs::create_directory(saida);
  escrever_ficheiro(origem / "LEIA.TXT", "leia-me\n");
  escrever_ficheiro(origem / ".segredo", "x");
  escrever_ficheiro(origem / ".git" / "config", "[core]\n");
  escrever_ficheiro(origem / "Fotos" / "F\xC3\xA9rias 2023" / "praia.jpg", std::string(1234, 'p'));
  escrever_ficheiro(origem / "Fotos" / "F\xC3\xA9rias 2023" / ".miniatura", "m");
  escrever_ficheiro(origem / "Fotos" / "F\xC3\xA9rias 2023" / "A\xC3\xA7\xC3\xA3o" / "\xE2\x82\xACuro.txt", "12");
  escrever_ficheiro(origem / "\xE6\x97\xA5\xE6\x9C\xAC" / "a.txt", "abc");
  // The link's target text is 11 characters long. The listing must show that size and not the 8
  // bytes of the file it points to.
  fs::create_symlink("../LEIA.TXT", origem / "Fotos" / "ligacao");
  if (!root) {
    fs::create_directory(origem / "Fechada");
    escrever_ficheiro(origem / "Fechada" / "dentro", "d");
    // The mode is taken away after the file inside is written, since nothing could be created
    // there afterwards. The folder must still appear in the picture, as an empty one.
    fs::permissions(origem / "Fechada", fs::perms::none);
  }

  const int estado = correr_comando(MKDISCO_BIN " --label Teste -o " + entre_plicas(saida) + " " +
                                    entre_plicas(origem) + " 2> " +
                                    entre_plicas(pasta.caminho() / "erros"));
  const std::string erros = ler_ficheiro(pasta.caminho() / "erros");
  EXPECT_EQ(estado, root ? 0 : 1) << erros;
  if (!root) {
    EXPECT_NE(erros.find("Fechada"), std::string::npos);
  }

  std::vector<Pasta> pastas = {
      {"C:\\", {"<DIR>          Fotos", " LEIA.TXT", "<DIR>          __"},
       "1 ficheiro(s)              8 bytes"},
      {"C:\\Fotos", {"<DIR>          .", "<DIR>          ..", "<DIR>          F\x82rias 2023", "11 ligacao"},
       "1 ficheiro(s)             11 bytes"},
      {"C:\\Fotos\\F\x82rias 2023", {"<DIR>          A\x87\x84o", "1.234 praia.jpg"},
       "1 ficheiro(s)          1.234 bytes"},
      {"C:\\Fotos\\F\x82rias 2023\\A\x87\x84o", {" _uro.txt"}, "1 ficheiro(s)              2 bytes"},
      {"C:\\__", {" a.txt"}, "1 ficheiro(s)              3 bytes"},
  };
  if (!root) {
    pastas[0].entradas.push_back("<DIR>          Fechada");
    pastas.push_back({"C:\\Fechada", {"<DIR>          .."}, "0 ficheiro(s)              0 bytes"});
  }

  std::string guiao;
  // Dropping "C:" leaves a path from the root, such as "\Fotos", so a CD does not depend on where
  // the one before it ended.
  for (const auto& destino : pastas) guiao += "cd " + destino.caminho_dos.substr(2) + "\ndir\n";
  // The order matters to the checks below: the root's hidden listing must be the last DIR made at
  // C:\, and the CD into the hidden folder must be the last command that can fail. The lower-case
  // path also shows that CD ignores case.
  guiao += "cd \\\ndir /ah\ncd \\fotos\\f\x82rias 2023\ndir /ah\nver\ncd \\.git\nsair\n";
  const std::string ecra = correr_shell(saida, guiao);

  for (const auto& destino : pastas) {
    SCOPED_TRACE(destino.caminho_dos);
    const std::string prompt = destino.caminho_dos + " > ";
    const std::string cabecalho = "Direct\xA2rio de " + destino.caminho_dos + "\n";
    // The input is not echoed, so the output of DIR follows the prompt directly. Finding both
    // together proves that the CD before it worked.
    const auto bloco = ecra.find(prompt + "\n O volume na unidade C \x82 Teste\n");
    ASSERT_NE(bloco, std::string::npos);
    const auto inicio = ecra.find(cabecalho, bloco);
    ASSERT_NE(inicio, std::string::npos);
    // The listing ends at the next prompt, recognised by its " > ", which keeps the entries of
    // later folders out of the searches.
    const std::string listado = ecra.substr(inicio, ecra.find(" > ", inicio) - inicio);
    for (const auto& entrada : destino.entradas) EXPECT_NE(listado.find(entrada), std::string::npos) << entrada;
    EXPECT_NE(listado.find(destino.resumo + "\n"), std::string::npos);
    EXPECT_EQ(listado.find(".segredo"), std::string::npos);
  }

  // The hidden entries, in their own listing only; a hidden folder cannot be entered.
  const auto ocultos = ecra.rfind("C:\\ > \n O volume na unidade C \x82 Teste\n");
  ASSERT_NE(ocultos, std::string::npos);
  const std::string raiz_oculta = ecra.substr(ocultos, ecra.find("C:\\Fotos\\", ocultos) - ocultos);
  EXPECT_NE(raiz_oculta.find("<DIR>          .git\n"), std::string::npos);
  EXPECT_NE(raiz_oculta.find("                 1 .segredo\n"), std::string::npos);
  EXPECT_NE(raiz_oculta.find("1 ficheiro(s)              1 bytes\n"), std::string::npos);
  EXPECT_EQ(raiz_oculta.find("LEIA.TXT"), std::string::npos);
  EXPECT_NE(ecra.find(" .miniatura\n"), std::string::npos);
  EXPECT_EQ(ecra.find("objects"), std::string::npos);
  // Only the hidden folder, the last one tried, could not be entered.
  const std::string invalido(mensagens::directorio_invalido);
  // The message must stand between the prompt of the folder where CD was typed and a prompt at
  // C:\, so the shell is expected to be at the root after the failure.
  EXPECT_NE(ecra.find("2023 > " + invalido + "C:\\ > "), std::string::npos);
  // First and last occurrence being the same means the message appears exactly once, so all the
  // other CDs worked.
  EXPECT_EQ(ecra.find(invalido), ecra.rfind(invalido));

  // VER: the information text, then the totals of the whole picture.
  const auto ver = ecra.find("Quibrel: imagem da pasta ");
  ASSERT_NE(ver, std::string::npos);
  const std::string totais = ecra.substr(ecra.find("Total de ficheiros listados:\n", ver));
  // 5 files: 8 + 11 (the link's own size) + 1234 + 2 + 3 bytes.
  EXPECT_TRUE(totais.starts_with("Total de ficheiros listados:\n"
                                 "               5 ficheiro(s)          1.258 bytes\n"))
      << totais;
  // Every <DIR> line, "." and ".." too, as DIR /S counts them.
  EXPECT_NE(totais.find(root ? "              12 pasta(s) " : "              15 pasta(s) "), std::string::npos)
      << totais;
}

// The shell reads long lines in pieces, so a piece of a long name could pass for a line of its
// own. The names here are measured to put a false header or totals line exactly at the start of a
// piece.
TEST(IdaEVolta, NoNameFakesAHeaderOrTheTotals) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  const fs::path saida = pasta.caminho() / "saida";
  // A file whose entry line's last piece of 80 is the totals line, a
  // folder whose header's second piece of 255 is the header of C:\DOS, and
  // one whose header's last piece of 80 is the totals line, though its
  // entry line's is not.
  const fs::path ficheiro = origem / (std::string(44, 'f') + "Total de ficheiros listados:");
  // The header is 14 characters of text, 3 of "C:\", 200 of the first name, a backslash and 37
  // more, 255 in all. The second piece then starts with the false header, which the DOS folder
  // inside completes to "C:\DOS".
  const fs::path pasta_falsa = origem / std::string(200, 'A') / (std::string(37, 'B') + "Direct\xC3\xB3rio de C:");
  const std::string totais_falsos = std::string(63, 't') + "Total de ficheiros listados:";
  fs::create_directories(origem / "DOS");
  fs::create_directories(pasta_falsa / "DOS");
  fs::create_directories(origem / totais_falsos);
  escrever_ficheiro(origem / totais_falsos / "DENTRO.TXT", "");
  // An entry line has 36 characters before the name: 17 of date and time, 18 of size and a blank.
  // With the 44 letters that makes 80, so the totals text starts the next piece.
  escrever_ficheiro(ficheiro, "");
  escrever_ficheiro(origem / "DOS" / "REAL.TXT", "real");
  escrever_ficheiro(pasta_falsa / "DOS" / "FALSO.TXT", "falso");

  const Execucao execucao = correr_em_processo({"--label", "Teste", "-o", saida, origem});
  EXPECT_EQ(execucao.estado, completo);
  // The warning in UTF-8 for one path. It names the path on disk, not the changed name in the
  // picture.
  const auto partido = [](const fs::path& caminho) {
    return "o nome de \xC2\xAB" + caminho.string() + "\xC2\xBB tem um peda\xC3\xA7o que o quibrel tomaria por um "
           "cabe\xC3\xA7" "alho de pasta ou pelos totais; na imagem, esse peda\xC3\xA7o come\xC3\xA7" "a por "
           "\xC2\xAB_\xC2\xBB\n";
  };
  // The folder inside the broken one takes its path, and needs no change of its own.
  for (const fs::path& caminho : {ficheiro, pasta_falsa, origem / totais_falsos}) {
    EXPECT_NE(execucao.erros.find(partido(caminho)), std::string::npos) << execucao.erros;
  }
  EXPECT_EQ(execucao.erros.find(partido(pasta_falsa / "DOS")), std::string::npos);

  // The name DIR shows is the one CD takes.
  const std::string mostrado = std::string(63, 't') + "_otal de ficheiros listados:";
  const std::string ecra = correr_shell(saida, "dir\ncd " + mostrado + "\ndir\ncd \\\ncd dos\ndir\nver\nsair\n");
  EXPECT_NE(ecra.find("<DIR>          " + mostrado + "\n"), std::string::npos) << ecra;
  EXPECT_NE(ecra.find("C:\\" + mostrado + " > "), std::string::npos);
  EXPECT_NE(ecra.find(" DENTRO.TXT\n"), std::string::npos);
  EXPECT_EQ(ecra.find(std::string(mensagens::directorio_invalido)), std::string::npos);
  const std::string cabecalho = "Direct\xA2rio de C:\\DOS\n";
  ASSERT_NE(ecra.find(cabecalho), std::string::npos);
  // DOS is listed once, so its header may appear once. A second one would mean that the piece of
  // the long header was taken for a real folder.
  EXPECT_EQ(ecra.find(cabecalho), ecra.rfind(cabecalho)) << ecra;
  EXPECT_NE(ecra.find(" REAL.TXT\n"), std::string::npos);
  EXPECT_EQ(ecra.find("FALSO.TXT"), std::string::npos);
  // The real totals: the four files and fifteen <DIR> lines.
  EXPECT_NE(ecra.find("Total de ficheiros listados:\n"
                      "               4 ficheiro(s)              9 bytes\n"
                      "              15 pasta(s) "),
            std::string::npos)
      << ecra;
}

}  // namespace
}  // namespace quibrel::mkdisco
