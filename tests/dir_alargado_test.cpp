// DIR in the extended mode: patterns in the current folder, /S from it down
// in one pass, /B and /W; and the same lines in the default mode, which
// answers them as it always did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/comandos_alargados.h"
#include "listagem/entrada.h"
#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

// The tests compare raw code page 860 bytes, so the accented letter is written as \x84. The second
// line end is the empty line that closes the answer, so nothing is added after this text.
const std::string nao_encontrado = "Ficheiro n\x84o encontrado\n\n";

// The name starts at column 36, after 10 characters of date, 2 spaces, 5 of time, 4 spaces, the 5
// of the folder mark and 10 spaces. File lines use the same column, and other helpers here count
// on that 36.
std::string pasta(std::string_view nome) { return "01-02-1993  10:00    <DIR>          " + std::string(nome) + "\n"; }
// `tamanho` is text with its thousands dots already in place. Date, time and a space take 18
// characters, the size 17 and one more space makes 36, the column where folder names start too.
std::string ficheiro(std::string_view nome, std::string_view tamanho = "1.000") {
  return "01-02-1993  10:00 " + a_direita(tamanho, 17) + " " + std::string(nome) + "\n";
}
/// A line of `comprimento` characters before its line end, whose name ends with `nome`.
std::string ficheiro_longo(std::string_view nome, std::size_t comprimento) {
  // The 36 is the width before the name. For OITENTA.EXE and 80 this gives 80 - 36 - 11 = 33
  // letters N. `comprimento` must be at least 36 plus the length of `nome`, because the
  // subtraction is unsigned and would wrap.
  return ficheiro(std::string(comprimento - 36 - nome.size(), 'N') + std::string(nome));
}
// Both numbers come from the caller and are never added up from the entries, so a test can give a
// listing a summary that differs from its files.
std::string resumo(int ficheiros, std::string_view bytes) {
  return a_direita(std::to_string(ficheiros), 16) + " ficheiro(s) " + a_direita(bytes, 14) + " bytes\n";
}
// The last line end makes the empty line that closes the block, and `fim` is normally the summary
// line.
std::string bloco_de(std::string_view path, const std::vector<std::string>& entradas, const std::string& fim) {
  std::string texto = cabecalho(path) + "\n";
  for (const std::string& entrada : entradas) texto += entrada;
  return texto + fim + "\n";
}

/// Matches at every depth: in the root, and in pieces of 80, 255 and more below it.
const std::string fundo_80 = ficheiro_longo("OITENTA.EXE", 80);
// With its line end this line is 255 bytes, so it just fits in one piece of that size.
const std::string fundo_254 = ficheiro_longo("QUASE.EXE", 254);
// 300 - 36 - 9 = 255 letters N put the end of the name past byte 255, so a pattern on the
// extension must look beyond the first piece. The small letters check that case does not matter.
const std::string fundo_300 = ficheiro_longo("LONGO.exe", 300);
// C:\DOSSHELL has a block but no entry in the root, so a walk finds it only by its header. It also
// shares its first letters with C:\DOS. The summaries add up to 10 files and 1.289.424 bytes,
// which the /S test expects as its totals.
const std::string arvore =
    inicio_da_listagem +
    bloco_de("C:\\", {pasta("A"), pasta("DOS"), ficheiro("COMMAND.COM", "47.845"), ficheiro("INICIO.EXE", "12")},
             resumo(2, "47.857")) +
    bloco_de("C:\\A", {pasta("."), pasta(".."), pasta("B"), ficheiro("LEIAME"), fundo_80}, resumo(2, "2.000")) +
    bloco_de("C:\\A\\B", {pasta("."), pasta(".."), pasta("C"), fundo_254, ficheiro("B.TXT")}, resumo(2, "2.000")) +
    bloco_de("C:\\A\\B\\C", {pasta("."), pasta(".."), fundo_300, ficheiro("FUNDO.EXE", "1.234.567")},
             resumo(2, "1.235.567")) +
    bloco_de("C:\\DOS", {pasta("."), pasta(".."), ficheiro("EDIT.COM")}, resumo(1, "1.000")) +
    bloco_de("C:\\DOSSHELL", {ficheiro("DOSSHELL.EXE")}, resumo(1, "1.000")) + totais + "\n";

// The first and the last prompt are not in the result, but those between commands are: a script of
// three commands that write nothing gives two prompts.
std::string alargado(const Ficheiros& ficheiros, const std::string& guiao, const std::string& path = "C:\\") {
  return no_modo_alargado(ficheiros, guiao, path);
}

std::string sem_fim(const std::string& linha) { return linha.substr(0, linha.size() - 1); }

TEST(DirAlargado, APatternShowsTheMatchingEntriesWithTheirOwnSummary) {
  for (const std::string linha : {"DIR *.EXE", "dir *.exe", "dir *.EXE /p", "  DIR/P *.EXE"}) {
    EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, linha + "\n"),
              volume_escrito + cabecalho("C:\\") + "\n" + ficheiro("INICIO.EXE", "12") + resumo(1, "12") + "\n")
        << linha;
  }
  // Folders match too, and count for no file; . and .. are entries like any other.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "dir *\n", "C:\\A"),
            volume_escrito + cabecalho("C:\\A") + "\n" + pasta(".") + pasta("..") + pasta("B") + ficheiro("LEIAME") +
                fundo_80 + resumo(2, "2.000") + "\n");
  // A pattern that ends in a dot takes names without an extension, and . and .. with them. The
  // 80-character .EXE line drops out, so the summary goes from 2 files to 1.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "dir *.\n", "C:\\A"),
            volume_escrito + cabecalho("C:\\A") + "\n" + pasta(".") + pasta("..") + pasta("B") + ficheiro("LEIAME") +
                resumo(1, "1.000") + "\n");
  // The question mark stands for the one letter M.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR COM?AND\n"),
            volume_escrito + cabecalho("C:\\") + "\n" + ficheiro("COMMAND.COM", "47.845") + resumo(1, "47.845") + "\n");
  // With no match the volume lines and the header are still written, and the message takes the
  // place of the summary.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR *.ZIP\n"), volume_escrito + cabecalho("C:\\") + "\n" + nao_encontrado);
}

TEST(DirAlargado, SizesPastSixtyFourBitsAddUpToTheMost) {
  // This is 10^20 - 1, so one such size is already above 2^64 - 1, before any adding.
  const std::string enorme = "99.999.999.999.999.999.999";
  // The listing's own summary says 0 bytes, so the expected total can only come from adding up the
  // entries.
  const std::string raiz = inicio_da_listagem + bloco_de("C:\\", {ficheiro("A.EXE", enorme), ficheiro("B.EXE", enorme)},
                                                         resumo(2, "0"));
  EXPECT_NE(alargado({{"DISCO.TXT", raiz}}, "DIR /S *.EXE\n").find(resumo(2, "18.446.744.073.709.551.615")),
            std::string::npos);
}

TEST(DirAlargado, WithoutAHeaderOrAListingNothingIsWritten) {
  // A folder without a header gives no output, not even the volume lines or the not-found message.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR *.EXE\n", "C:\\NADA"), "");
  EXPECT_EQ(alargado({}, "DIR *.EXE\nDIR /S\nDIR /B\n"), "C:\\ > C:\\ > ");
}

TEST(DirAlargado, SubfoldersShowEveryFolderThatHoldsAMatchThenTheTotals) {
  // C:\DOS is left out, header included, because EDIT.COM does not match. The totals are 1 + 1 + 1
  // + 2 + 1 = 6 files and 12 + 1.000 + 1.000 + 1.235.567 + 1.000 = 1.238.579 bytes.
  const std::string esperado =
      volume_escrito + cabecalho("C:\\") + "\n" + ficheiro("INICIO.EXE", "12") + resumo(1, "12") + "\n" +
      cabecalho("C:\\A") + "\n" + fundo_80 + resumo(1, "1.000") + "\n" +
      cabecalho("C:\\A\\B") + "\n" + fundo_254 + resumo(1, "1.000") + "\n" +
      cabecalho("C:\\A\\B\\C") + "\n" + fundo_300 + ficheiro("FUNDO.EXE", "1.234.567") + resumo(2, "1.235.567") + "\n" +
      cabecalho("C:\\DOSSHELL") + "\n" + ficheiro("DOSSHELL.EXE") + resumo(1, "1.000") + "\n" +
      "Total de ficheiros listados:\n" + resumo(6, "1.238.579") + "\n";
  for (const std::string& disco : {arvore, com_crlf(arvore)}) {
    EXPECT_EQ(alargado({{"DISCO.TXT", disco}}, "DIR /S *.EXE\n"), esperado);
    // A switch written against the pattern ends it, so the pattern here is still *.exe.
    EXPECT_EQ(alargado({{"DISCO.TXT", disco}}, "dir *.exe/s\n"), esperado);
  }
  // From a folder down, and not into its neighbour whose name starts the same.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /S *.EXE\n", "C:\\A\\B"),
            volume_escrito + cabecalho("C:\\A\\B") + "\n" + fundo_254 + resumo(1, "1.000") + "\n" +
                cabecalho("C:\\A\\B\\C") + "\n" + fundo_300 + ficheiro("FUNDO.EXE", "1.234.567") +
                resumo(2, "1.235.567") + "\n" + "Total de ficheiros listados:\n" + resumo(3, "1.236.567") + "\n");
  // Taking the start of the path alone as a match would bring in DOSSHELL.EXE. Under /S the
  // not-found message follows the volume lines directly, with no folder header.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /S *.EXE\n", "C:\\DOS"), volume_escrito + nao_encontrado);
  // /S alone is every entry of every folder.
  const std::string tudo = alargado({{"DISCO.TXT", arvore}}, "DIR /S\n");
  EXPECT_NE(tudo.find(cabecalho("C:\\DOS") + "\n" + pasta(".") + pasta("..") + ficheiro("EDIT.COM") + resumo(1, "1.000")),
            std::string::npos);
  EXPECT_TRUE(tudo.ends_with("Total de ficheiros listados:\n" + resumo(10, "1.289.424") + "\n")) << tudo;
}

TEST(DirAlargado, BareNamesWithTheirFoldersUnderSubfolders) {
  // Bare names leave out . and .., the volume lines, the header and the summary. Cutting 36
  // characters from the long line leaves only its name.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /B\n", "C:\\A"), "B\nLEIAME\n" + sem_fim(fundo_80).substr(36) + "\n");
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /S /B FUNDO*\n"), "C:\\A\\B\\C\\FUNDO.EXE\n");
  // The root already ends in a backslash, so its files get no second one, while a subfolder's path
  // needs one before the name.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /B/S *.COM\n"), "C:\\COMMAND.COM\nC:\\DOS\\EDIT.COM\n");
  // With /B the message stands alone, without volume lines or header.
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /B *.ZIP\n"), nao_encontrado);
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}}, "DIR /S /B *.ZIP\n"), nao_encontrado);
}

TEST(DirAlargado, WideNamesInColumnsOfSixteen) {
  const std::string raiz = inicio_da_listagem +
                           bloco_de("C:\\", {pasta("DOS"), ficheiro("A.TXT"), ficheiro("UM NOME COMPRIDO.TXT"),
                                             ficheiro("B.TXT"), ficheiro("C.TXT"), ficheiro("D.TXT"), ficheiro("E.TXT")},
                                    resumo(6, "6.000"));
  // [DOS] is padded from 5 to 16 characters. The 20-character name takes two columns, 32
  // characters, so the first row is full at 1 + 1 + 2 + 1 = 5 columns, or 80 characters. The last
  // name of a row gets no padding.
  EXPECT_EQ(alargado({{"DISCO.TXT", raiz}}, "DIR /W\n"),
            volume_escrito + cabecalho("C:\\") + "\n" +
                "[DOS]           A.TXT           UM NOME COMPRIDO.TXT            B.TXT\n"
                "C.TXT           D.TXT           E.TXT\n" +
                resumo(6, "6.000") + "\n");
}

TEST(DirAlargado, HiddenListingWithAh) {
  // The volume lines differ from those of DISCO.TXT, which is present too, so the result shows
  // which listing was read.
  const std::string oculto = "\n vol oculto\n serie oculta\n\n" + bloco_de("C:\\", {ficheiro("IO.SYS")}, resumo(1, "1.000"));
  EXPECT_EQ(alargado({{"DISCO.TXT", arvore}, {"DISCOH.TXT", oculto}}, "DIR /AH *.SYS\n"),
            "\n vol oculto\n serie oculta\n\n" + cabecalho("C:\\") + "\n" + ficheiro("IO.SYS") + resumo(1, "1.000") + "\n");
}

TEST(DirAlargado, PagesPausesAndCtrlCAsDirDoes) {
  std::string muitos = inicio_da_listagem;
  for (int pasta_n = 0; pasta_n < 3; ++pasta_n) {
    std::vector<std::string> entradas;
    for (int i = 0; i < 10; ++i) entradas.push_back(ficheiro("F" + std::to_string(i) + ".EXE"));
    muitos += bloco_de(pasta_n == 0 ? "C:\\" : "C:\\P" + std::to_string(pasta_n), entradas, resumo(10, "10.000"));
  }
  // A stop after every 19 lines, which goes on with the folder being written.
  {
    // Each folder writes 14 lines: header, empty line, 10 entries, summary and closing empty line.
    // The 19th line is therefore F2.EXE of C:\P1, 14 + 5. With 3 lines of totals there are 45
    // lines, so the stops come after 19 and 38.
    Sessao sessao({{"DISCO.TXT", muitos}}, "DIR /S /P\n");
    sessao.shell->modo = Modo::alargado;
    const std::string saida = sessao.correr();
    EXPECT_EQ(sessao.consola->teclas.size(), 2u);
    EXPECT_NE(saida.find("F2.EXE\nPrima uma tecla para continuar . . .\n\n(continua\x87" "ao de C:\\P1)\n"),
              std::string::npos) << saida;
  }
  // DELAY after every line, none after the volume lines.
  {
    Sessao sessao({{"DISCO.TXT", muitos}}, "DELAY 100\nDIR /S\n");
    sessao.shell->modo = Modo::alargado;
    const std::string saida = sessao.correr();
    // The closing empty lines and the 3 lines of totals have their wait too: 42 + 3 = 45.
    EXPECT_EQ(sessao.consola->esperas.size(), 3u * 14 + 3);
    EXPECT_EQ(sessao.consola->esperas.front().depois_de, saida.find(cabecalho("C:\\")) + cabecalho("C:\\").size());
  }
}

TEST(DirAlargado, CtrlCStopsTheWalkAtOnce) {
  // The delay has to be set first, because the Ctrl-C below is counted in waits and without a
  // delay there would be none to count.
  Sessao sessao({{"DISCO.TXT", arvore}}, "DELAY 1\n");
  sessao.shell->modo = Modo::alargado;
  sessao.correr();
  sessao.consola->esquecer_o_escrito();
  sessao.consola->ctrl_c_daqui_a_esperas = 3;
  // The request is run directly, so no prompt is in the output. The line must be one that reads as
  // a request, since the result is dereferenced unchecked. The third wait follows INICIO.EXE,
  // after the header and the empty line, so the summary is never written.
  ver_directoria_com_pedido(*sessao.shell, *ler_pedido_dir("DIR /S *.EXE"));
  EXPECT_EQ(sessao.consola->saida, volume_escrito + cabecalho("C:\\") + "\n" + ficheiro("INICIO.EXE", "12") + "\n");
}

// Ctrl-C while the listing is read, between two of its refills: the walk
// ends there, with no totals; the next command reads the listing whole.
TEST(DirAlargado, CtrlCInTheSearchStopsItWithoutTotals) {
  // The only match is in the last of 3001 folders, so the stopped walk cannot have reached it, and
  // the second command finds it only by reading to the end.
  std::string longa = inicio_da_listagem;
  for (int i = 0; i < 3000; ++i) longa += bloco("C:\\D" + std::to_string(i), 1);
  longa += bloco_de("C:\\FIM", {ficheiro("FIM.EXE")}, resumo(1, "1.000"));
  Sessao sessao({{"DISCO.TXT", longa}}, "DIR /S *.EXE\nDIR /S /B *.EXE\n");
  sessao.shell->modo = Modo::alargado;
  sessao.shell->path = "C:\\";
  // The volume lines are the first refill, the walk the rest.
  sessao.consola->ctrl_c_daqui_a_perguntas = 3;
  // A stopped search writes just a line end after the volume lines, without the not-found message,
  // since the listing was not read to its end.
  EXPECT_EQ(sessao.correr(), "C:\\ > " + volume_escrito + "\nC:\\ > C:\\FIM\\FIM.EXE\nC:\\ > " + fim);
}

// Which lines ask for more than the default DIR, and what they ask.
TEST(DirAlargado, OnlyALineThatStartsWithDirAndAsksForMoreIsARequest) {
  // Plain DIR with only /P or /AH stays with the default command, and so do an unknown switch and
  // a lone slash. XDIR is no request either, although the default mode answers it as DIR.
  for (const char* linha : {"DIR", "DIR /P", "DIR /AH /P", "XDIR *.EXE", "CD \\DIRECT", "DELAYDIR", "DIRX", "DIR.",
                            "DIR /X", "DIR /"}) {
    EXPECT_FALSE(ler_pedido_dir(linha)) << linha;
  }
  // Switches may touch DIR or each other and may follow the pattern. The first word that is no
  // switch is the pattern, and OUTRO is ignored.
  const auto pedido = ler_pedido_dir(" DIR/S/B/AH *.EXE OUTRO /W/P");
  ASSERT_TRUE(pedido);
  EXPECT_EQ(pedido->padrao, "*.EXE");
  EXPECT_TRUE(pedido->subpastas && pedido->nus && pedido->ocultos && pedido->largo && pedido->paginar);
  EXPECT_EQ(ler_pedido_dir("DIR /S")->padrao, "*");
  EXPECT_FALSE(ler_pedido_dir("DIR /S")->nus);
}

// Without the option the lines of the extended commands are what they
// always were: DIR with anything is the whole folder, TREE and D: invalid.
TEST(DirAlargado, TheDefaultModeAnswersTheSameLinesAsItAlwaysDid) {
  // The lambda returns the text by value, so it outlives the temporary session that wrote it.
  const auto normal = [](const std::string& guiao) { return Sessao({{"DISCO.TXT", arvore}}, guiao).correr(); };
  const std::string dir = normal("DIR\n");
  // /P changes nothing here because the root block is far shorter than the 19 lines of a page.
  for (const char* linha : {"dir *.exe", "DIR /S *.EXE", "dir /b", "DIR /W", "DIR /S /B /P"}) {
    EXPECT_EQ(normal(std::string(linha) + "\n"), dir) << linha;
  }
  // An unknown command gives the text to compare with, so this test does not depend on its
  // wording.
  const std::string invalido = normal("NADA\n");
  for (const char* linha : {"TREE", "tree /f", "D:", "c:"}) EXPECT_EQ(normal(std::string(linha) + "\n"), invalido) << linha;
  EXPECT_EQ(normal("HELP\n").find("alargado"), std::string::npos);
  EXPECT_NE(alargado({{"DISCO.TXT", arvore}}, "HELP\n").find("Modo alargado:\n"), std::string::npos);
}

}  // namespace
}  // namespace quibrel
