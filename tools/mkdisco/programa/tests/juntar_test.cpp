// --juntar: pictures, a capture and a folder joined into one shelf, written
// byte for byte, and browsed by the real shell.

#include <gtest/gtest.h>

#include <cstdlib>

#include "execucao_teste.h"
#include "programa/juntar.h"
#include "comum/linhas.h"
#include "processo_teste.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

// The folder names: the label, "DISCO" without one, "~2" for a name taken
// (a-z case aside), and no backslash.
TEST(Juntar, FolderNames) {
  // Each name is checked against the ones already given out, not only against the labels: the
  // fifth label, "PEN~2", meets the "pen~2" made for the second disk, so it gets a suffix of its
  // own and becomes "PEN~2~2". A renamed folder keeps the case of its own label.
  EXPECT_EQ(nomes_das_pastas({"PEN", "pen", "", "", "PEN~2", "A\\B", "P\x82N", "p\x82n"}),
            (std::vector<std::string>{"PEN", "pen~2", "DISCO", "DISCO~2", "PEN~2~2", "A_B", "P\x82N", "p\x82n~2"}));
}

TEST(Juntar, LabelOfTheVolumeLine) {
  // The label is what follows the \x82 byte (é in CP860), without the line end or trailing blanks,
  // while blanks inside it stay. A volume with no name and a line that is no volume line both give
  // the empty string, so callers cannot tell them apart by the result.
  EXPECT_EQ(rotulo_da_linha(" O volume na unidade C \x82 PEN\n"), "PEN");
  EXPECT_EQ(rotulo_da_linha(" O volume na unidade D \x82 MEU DISCO  "), "MEU DISCO");
  EXPECT_EQ(rotulo_da_linha(" O volume na unidade C n\x84o tem nome."), "");
  EXPECT_EQ(rotulo_da_linha("qualquer outra coisa"), "");
}

/// A picture with the label `rotulo` on drive `unidade`, two folders deep.
std::string imagem(const std::string& rotulo, char unidade, const std::string& ficheiro, std::string_view fim) {
  const std::string u(1, unidade);
  std::string texto;
  // The line end is added after every element, the last empty one included, so `fim` alone decides
  // between CRLF and LF. The totals must agree with the blocks above them: 1.000 + 2.000 = 3.000
  // bytes in 2 files, and 3 folders, which are DOS and its "." and "..".
  for (const std::string& linha : std::vector<std::string>{
           "",
           " O volume na unidade " + u + " \x82 " + rotulo,
           " O n\xA3mero de s\x82rie do volume \x82 1111-2222",
           "",
           "Direct\xA2rio de " + u + ":\\",
           "",
           "01-02-1993  10:00    <DIR>          DOS",
           "01-02-1993  10:00             1.000 " + ficheiro,
           "               1 ficheiro(s)          1.000 bytes",
           "",
           "Direct\xA2rio de " + u + ":\\DOS",
           "",
           "01-02-1993  10:00    <DIR>          .",
           "01-02-1993  10:00    <DIR>          ..",
           "01-02-1993  10:00             2.000 EDIT.COM",
           "               1 ficheiro(s)          2.000 bytes",
           "",
           "Total de ficheiros listados:",
           "               2 ficheiro(s)          3.000 bytes",
           "               3 pasta(s)         10.000 bytes livres",
           "",
       }) {
    texto += linha;
    texto += fim;
  }
  return texto;
}

// A hidden listing with a single block, for the root, and totals of its own: 1 file, 10 bytes, no
// folders. In the joined listing that block must turn up under C:\PEN.
const std::string oculto = com_crlf({"", " O volume na unidade C \x82 PEN", "", "", "Direct\xA2rio de C:\\", "",
                                     "01-02-1993  10:00                10 IO.SYS",
                                     "               1 ficheiro(s)             10 bytes", "",
                                     "Total de ficheiros listados:",
                                     "               1 ficheiro(s)             10 bytes",
                                     "               0 pasta(s)         10.000 bytes livres", ""});

// A fixed clock for the run. The folder lines made for the disks carry this date, so the expected
// bytes can be built from the same value through `data_local`.
std::timespec quando() { return {hora_local(2024, 5, 6, 7, 8), 0}; }

/// Two pictures under one label, the second on another drive with LF ends.
struct DuasImagens {
  // Must stay the first member: the three paths below are initialised from it, in the order of
  // declaration.
  PastaTemporaria pasta;
  fs::path a = pasta.caminho() / "a";
  fs::path b = pasta.caminho() / "b";
  // Only named here, while the constructor creates `a` and `b`. AMissingDiskWritesNothing depends
  // on this folder not existing before the run.
  fs::path estante = pasta.caminho() / "estante";

  DuasImagens() {
    fs::create_directories(a);
    fs::create_directories(b);
    // The labels PEN and pen differ only in case, which forces a "~2", and the file names LEIA.TXT
    // and NOTAS.TXT tell which picture a joined block came from.
    escrever_ficheiro(a / "DISCO.TXT", imagem("PEN", 'C', "LEIA.TXT", "\r\n"));
    escrever_ficheiro(a / "DISCOH.TXT", oculto);
    // Two lines, so that the test can see that only the first is put beside the disk's name in the
    // joined VER.TXT.
    escrever_ficheiro(a / "VER.TXT", com_crlf({"Imagem da pen", "segunda linha"}));
    escrever_ficheiro(b / "DISCO.TXT", imagem("pen", 'D', "NOTAS.TXT", "\n"));
  }
};

TEST(Juntar, TwoPicturesWithTheSameLabel) {
  DuasImagens discos;
  const auto execucao = correr_em_processo({"--juntar", "--serial", "1234-ABCD", "-o", discos.estante.string(),
                                            discos.a.string(), discos.b.string()},
                                           quando());
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  const Data data = data_local(quando().tv_sec);
  // Both pictures have the same DOS folder, so one block serves twice. It is CRLF for the second
  // picture too, although that one was written with LF: the joined file has a single kind of line
  // end.
  const std::string bloco_de_dos = com_crlf({"", "01-02-1993  10:00    <DIR>          .",
                                             "01-02-1993  10:00    <DIR>          ..",
                                             "01-02-1993  10:00             2.000 EDIT.COM",
                                             "               1 ficheiro(s)          2.000 bytes", ""});
  // The totals are sums over the disks: 2 + 2 files, 3000 + 3000 bytes, 10000 + 10000 bytes free,
  // and 8 folders, being 3 + 3 from the pictures and the 2 disk folders added to the root. The
  // second picture's D: headers come out under C:\pen~2, and the root itself holds no files.
  EXPECT_EQ(ler_ficheiro(discos.estante / "DISCO.TXT"),
            com_crlf({"", primeira_linha_de_volume('C', "ESTANTE"), segunda_linha_de_volume(0x1234ABCD), "",
                      "Direct\xA2rio de C:\\", "", linha_de_pasta(data, "PEN"), linha_de_pasta(data, "pen~2"),
                      linha_de_resumo(0, 0), "", "Direct\xA2rio de C:\\PEN", "",
                      "01-02-1993  10:00    <DIR>          DOS", "01-02-1993  10:00             1.000 LEIA.TXT",
                      "               1 ficheiro(s)          1.000 bytes", "", "Direct\xA2rio de C:\\PEN\\DOS"}) +
                bloco_de_dos +
                com_crlf({"Direct\xA2rio de C:\\pen~2", "", "01-02-1993  10:00    <DIR>          DOS",
                          "01-02-1993  10:00             1.000 NOTAS.TXT",
                          "               1 ficheiro(s)          1.000 bytes", "", "Direct\xA2rio de C:\\pen~2\\DOS"}) +
                bloco_de_dos +
                com_crlf({"Total de ficheiros listados:", linha_de_resumo(4, 6000), linha_de_pastas(8, 20000), ""}));
  // The second picture has no hidden listing: only the first's is there.
  EXPECT_EQ(ler_ficheiro(discos.estante / "DISCOH.TXT"),
            com_crlf({"", primeira_linha_de_volume('C', "ESTANTE"), segunda_linha_de_volume(0x1234ABCD), "",
                      "Direct\xA2rio de C:\\PEN", "", "01-02-1993  10:00                10 IO.SYS",
                      "               1 ficheiro(s)             10 bytes", "", "Total de ficheiros listados:",
                      linha_de_resumo(1, 10), linha_de_pastas(0, 10000), ""}));
  // Only the start is compared. A disk without a VER.TXT, like the second, is listed by its folder
  // name alone.
  const std::string ver = ler_ficheiro(discos.estante / "VER.TXT");
  EXPECT_TRUE(ver.starts_with(com_crlf({"Quibrel: estante de 2 discos", "PEN: Imagem da pen", "pen~2"}))) << ver;
}

// Every disk is entered, listed and left by piped commands; VER gives the
// sums; DIR /AH lists the hidden block under its disk.
TEST(Juntar, TheShelfIsBrowsedByTheShell) {
  DuasImagens discos;
  // A capture and a folder too, each pictured on the way.
  const fs::path captura = discos.pasta.caminho() / "lista.txt";
  // The capture is in English, with its own drive letter and comma separators, so it has to be
  // turned into the picture's form before it can be joined. Its label, CAPTURA, becomes the folder
  // that the shell enters below.
  escrever_ficheiro(captura, com_crlf({" Volume in drive E is CAPTURA", " Volume Serial Number is 0000-0001", "",
                                       " Directory of E:\\", "", "01/02/1993  10:00               500 RELAT.DOC",
                                       "               1 File(s)            500 bytes", "", "     Total Files Listed:",
                                       "               1 File(s)            500 bytes",
                                       "               0 Dir(s)   1,000 bytes free"}));
  const fs::path pasta = discos.pasta.caminho() / "Jogos";
  fs::create_directories(pasta / "DOOM");
  // Five bytes, which the shell must show as "5 DOOM.EXE" and which enter the sum that VER gives:
  // 6000 + 500 + 5 = 6505.
  escrever_ficheiro(pasta / "DOOM" / "DOOM.EXE", "12345");
  // An empty folder of the test's own, given as TMPDIR, so that the check after the run can tell
  // that no intermediate picture was left behind.
  const fs::path temporarias = discos.pasta.caminho() / "tmp";
  fs::create_directories(temporarias);
  const std::string antes = "TMPDIR=" + entre_plicas(temporarias);
  const auto execucao = correr_programa(antes, {"--juntar", "-o", discos.estante.string(), discos.a.string(),
                                                discos.b.string(), captura.string(), pasta.string()});
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  EXPECT_TRUE(fs::is_empty(temporarias));

  // The paths mix cases on purpose: "cd \pen~2\dos" must reach the folder listed as DOS, and the
  // header must show the name as the listing has it. PEN is entered last, so that its prompt and
  // its hidden block can both be looked for.
  const auto sessao = quibrel::teste::executar(
      discos.estante, "cd \\pen~2\\dos\ndir\ncd \\CAPTURA\ndir\ncd \\JOGOS\\DOOM\ndir\ncd \\PEN\ndir /ah\nver\nsair\n");
  EXPECT_EQ(sessao.fim.estado, 0);
  const std::string& ecra = sessao.saida;
  for (const char* visto : {"Direct\xA2rio de C:\\pen~2\\DOS\n", "2.000 EDIT.COM\n", "Direct\xA2rio de C:\\CAPTURA\n",
                            "500 RELAT.DOC\n", "Direct\xA2rio de C:\\JOGOS\\DOOM\n", "5 DOOM.EXE\n",
                            "10 IO.SYS\n", "C:\\PEN > "}) {
    EXPECT_NE(ecra.find(visto), std::string::npos) << visto << "\n" << ecra;
  }
  // No "cd" may have failed. Without this check, a wrong path could go unnoticed among the texts
  // found above.
  EXPECT_EQ(ecra.find("Direct\xA2rio inv\xA0lido"), std::string::npos) << ecra;
  // 4 + 1 + 1 files; the root's four folders, the pictures' 3 + 3, the
  // capture's none and the folder's (DOOM, its . and ..).
  EXPECT_NE(ecra.find("Total de ficheiros listados:\n" + linha_de_resumo(6, 6505) + "\n"), std::string::npos) << ecra;
}

// A header that the disk's folder name makes 255 characters long or more
// is written, with a warning, and the shell then cannot enter it, as with
// any header that long; the folders beside it are not touched.
TEST(Juntar, AHeaderThatGrowsPastWhatTheShellReads) {
  const PastaTemporaria pasta;
  const fs::path disco = pasta.caminho() / "disco";
  fs::create_directories(disco);
  // "Directório de " takes 14 characters, "C:\" 3 and the name 236, which makes 253. Joining puts
  // "PEN\" in front of the name, 4 more, so the header grows to 257 and passes the limit of 254.
  const std::string longa = "C:\\" + std::string(236, 'N');  // a header of 253 characters
  escrever_ficheiro(disco / "DISCO.TXT",
                    com_crlf({"", " O volume na unidade C \x82 PEN", "", "", "Direct\xA2rio de C:\\", "",
                              "01-02-1993  10:00    <DIR>          " + longa.substr(3),
                              "               0 ficheiro(s)              0 bytes", "", "Direct\xA2rio de " + longa,
                              "", "01-02-1993  10:00                 1 A.TXT",
                              "               1 ficheiro(s)              1 bytes", ""}));
  const fs::path estante = pasta.caminho() / "estante";
  const auto execucao = correr_em_processo({"--juntar", "-o", estante.string(), disco.string()}, quando());
  EXPECT_EQ(execucao.estado, completo);
  // The literal is split after \xA7 because the "a" that follows is a hexadecimal digit and would
  // be read as part of the escape.
  EXPECT_NE(execucao.erros.find("aviso: o cabe\xC3\xA7" "alho da pasta"), std::string::npos) << execucao.erros;
  EXPECT_NE(ler_ficheiro(estante / "DISCO.TXT").find("Direct\xA2rio de C:\\PEN\\" + longa.substr(3) + "\r\n"),
            std::string::npos);
  // The first "cd" succeeds, as the prompt C:\PEN shows, and the second is refused. The message
  // follows the prompt directly because piped commands are not echoed.
  const auto sessao = quibrel::teste::executar(estante, "cd \\PEN\ncd " + longa.substr(3) + "\nsair\n");
  EXPECT_NE(sessao.saida.find("C:\\PEN > Direct\xA2rio inv\xA0lido"), std::string::npos) << sessao.saida;
}

// A disk that cannot be had writes nothing: not even the output folder.
TEST(Juntar, AMissingDiskWritesNothing) {
  DuasImagens discos;
  // The good disk comes first, so the run must find the missing one before it writes anything for
  // the other.
  const auto execucao = correr_em_processo(
      {"--juntar", "-o", discos.estante.string(), discos.a.string(), (discos.pasta.caminho() / "nada").string()});
  EXPECT_EQ(execucao.estado, nada_escrito);
  EXPECT_FALSE(fs::exists(discos.estante));
}

TEST(Juntar, OptionsThatDoNotGoWithIt) {
  // The last case is not an option but an empty disk name, which is refused in the same way.
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{"--juntar", "--import", "a", "b"}, {"--juntar", "--codepage", "850", "a"},
        {"--juntar", "--hidden", "h.txt", "a"}, {"--juntar", "a", ""}}) {
    const auto execucao = correr_em_processo(argumentos);
    EXPECT_EQ(execucao.estado, nada_escrito) << linha_de_comando(argumentos);
  }
  // Without --juntar, still one ORIGEM.
  EXPECT_NE(correr_em_processo({"a", "b"}).erros.find("s\xC3\xB3 pode haver uma ORIGEM"), std::string::npos);
}

}  // namespace
}  // namespace quibrel::mkdisco
