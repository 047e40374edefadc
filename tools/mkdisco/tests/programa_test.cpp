// Whole runs in this process: exit statuses, refusals, what stays on disk.

#include "programa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "execucao_teste.h"
#include "versao.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

// The smallest MS-DOS capture the import tests start from: one file with its 8.3 name in columns,
// a month-first date with a two-digit year, a 12-hour time and commas between thousands. It has no
// file count for the folder or for the disk, so the import has to add those up itself.
constexpr std::string_view captura_minima =
    " Volume in drive C is X\r\n Volume Serial Number is 1-2\r\n\r\n Directory of C:\\\r\n\r\n"
    "A        TXT           12 05-31-94   6:22a\r\n\r\n"
    "                     1,234,567 bytes free\r\n";

TEST(Programa, HelpAndVersionGoToStdout) {
  const Execucao ajuda = correr_em_processo({"--help"});
  EXPECT_EQ(ajuda.estado, 0);
  EXPECT_TRUE(ajuda.saida.starts_with("Utiliza\xC3\xA7\xC3\xA3o: quibrel-mkdisco"));
  EXPECT_EQ(ajuda.erros, "");
  const Execucao versao = correr_em_processo({"--version"});
  EXPECT_EQ(versao.estado, 0);
  // The whole output is compared, but the number is taken from versao.h, so a new version needs no
  // change here.
  EXPECT_EQ(versao.saida, "quibrel-mkdisco " + std::string(quibrel::versao) + "\n");
}

TEST(Programa, UsageErrorsExitWithTwoAndAHint) {
  // No arguments at all, an unknown option, and a --codepage given without --import. Each run must
  // fail on its arguments alone, since no folder is set up for it.
  for (const std::vector<std::string>& argumentos :
       std::vector<std::vector<std::string>>{{}, {"--nada", "x"}, {"--codepage", "437", "x"}}) {
    const Execucao execucao = correr_em_processo(argumentos);
    EXPECT_EQ(execucao.estado, nada_escrito) << linha_de_comando(argumentos);
    // Stdout stays empty on a refusal: the message, which starts with the tool's name, and the
    // closing hint both belong on stderr, where a pipe does not pick them up.
    EXPECT_EQ(execucao.saida, "");
    EXPECT_TRUE(execucao.erros.starts_with("quibrel-mkdisco: ")) << execucao.erros;
    EXPECT_TRUE(execucao.erros.ends_with("Experimente \xC2\xABquibrel-mkdisco --help\xC2\xBB.\n"));
  }
}

// One file of the three is enough to refuse the run: VER.TXT is there, while DISCO.TXT and
// DISCOH.TXT are not. The message must name the file in the way and the option that overrides it.
TEST(Programa, ExistingFilesStopTheRunUnlessForced) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "origem");
  fs::create_directory(pasta.caminho() / "saida");
  escrever_ficheiro(pasta.caminho() / "saida" / "VER.TXT", "antigo");
  const std::string origem = pasta.caminho() / "origem";
  const std::string saida = pasta.caminho() / "saida";

  const Execucao recusada = correr_em_processo({"-o", saida, origem});
  EXPECT_EQ(recusada.estado, nada_escrito);
  EXPECT_NE(recusada.erros.find("VER.TXT"), std::string::npos);
  EXPECT_NE(recusada.erros.find("--force"), std::string::npos);
  // The refusal has to come before the first write. A run that noticed VER.TXT only on reaching it
  // could already have left a new DISCO.TXT beside the old file, and this list of names would show
  // it.
  EXPECT_EQ(nomes_em(saida), std::vector<std::string>{"VER.TXT"});
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / "saida" / "VER.TXT"), "antigo");

  const Execucao forcada = correr_em_processo({"--force", "-o", saida, origem});
  EXPECT_EQ(forcada.estado, completo) << forcada.erros;
  EXPECT_EQ(nomes_em(saida), (std::vector<std::string>{"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}));
  // Only a change is asked for, because VER.TXT holds the date and time of the run and cannot be
  // compared whole without a fixed clock.
  EXPECT_NE(ler_ficheiro(pasta.caminho() / "saida" / "VER.TXT"), "antigo");
}

TEST(Programa, NothingWrittenLeavesTheOldListingAndNoTemporaryFile) {
  const PastaTemporaria pasta;
  const fs::path saida = pasta.caminho() / "saida";
  fs::create_directory(saida);
  escrever_listagem_antiga(saida);
  // The length 8 is given because the string has NUL bytes inside, and without it the text would
  // end after "ELF". The literal is split after \x7F since the E that follows is a hex digit and
  // would join the escape.
  escrever_ficheiro(pasta.caminho() / "binario", std::string("\x7F" "ELF\0\0\xFF\n", 8));

  // Every case carries --force, so the old listing in the way is never the reason for stopping;
  // the bad input or the bad output path has to be. The last two cases aim the output at a plain
  // file, and at a path below one, and must leave the old listing alone as well.
  const std::vector<std::vector<std::string>> casos = {
      {"--force", "-o", saida, pasta.caminho() / "nao-existe"},
      {"--force", "-o", saida, pasta.caminho() / "binario"},  // a file, not a folder
      {"--force", "-o", saida, "--import", pasta.caminho() / "binario"},
      {"--force", "-o", saida, "--import", pasta.caminho() / "nao-existe"},
      {"--force", "-o", saida, "--import", pasta.caminho()},  // a folder, not a capture
      {"--force", "-o", saida, "--import", "/dev/urandom"},  // no end, and no capture
      {"--force", "-o", pasta.caminho() / "binario", pasta.caminho()},  // a file, not a folder
      {"--force", "-o", pasta.caminho() / "binario" / "sub", pasta.caminho()},
  };
  for (const auto& argumentos : casos) {
    const Execucao execucao = correr_em_processo(argumentos);
    EXPECT_EQ(execucao.estado, nada_escrito) << linha_de_comando(argumentos);
    EXPECT_TRUE(execucao.erros.starts_with("quibrel-mkdisco: ")) << execucao.erros;
    // The same folder serves all the cases and is looked at after each run, so damage is reported
    // beside the run that did it and not at the end of the loop.
    esperar_listagem_antiga(saida);
  }
}

// A run that wrote its picture ends, on stdout, with the picture's totals
// and the command that browses it: the quibrel beside the tool, by its
// name when PATH finds it there, quoted for the shell where need be.
TEST(Programa, TheLastLineSaysWhatThePictureHoldsAndHowToSeeIt) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "origem");
  escrever_ficheiro(pasta.caminho() / "origem" / "A.TXT", "abc");
  escrever_ficheiro(pasta.caminho() / "origem" / "B.TXT", "defg");
  // The folder of the built quibrel. Putting it in PATH or leaving it out decides which form of
  // the command the tool prints.
  const fs::path bin = fs::path(QUIBREL_BIN).parent_path();
  // The first case keeps that folder out of PATH, so the full path of quibrel is printed. The
  // second puts it in, so the bare name will do, and its output folder has a space in its name, so
  // that argument comes in single quotes.
  const struct {
    std::string antes;
    fs::path saida;
    std::string comando;
  } casos[] = {
      {"env PATH=/usr/bin:/bin", pasta.caminho() / "disco", std::string(QUIBREL_BIN) + " " + (pasta.caminho() / "disco").string()},
      {"env PATH=/usr/bin:" + bin.string(), pasta.caminho() / "o disco", "quibrel '" + (pasta.caminho() / "o disco").string() + "'"},
  };
  for (const auto& caso : casos) {
    // These runs start a real process: env changes PATH for that child alone, and the other tests
    // in this process keep theirs.
    const Execucao execucao = correr_programa(caso.antes, {"-o", caso.saida, pasta.caminho() / "origem"});
    ASSERT_EQ(execucao.estado, completo) << execucao.erros;
    // The totals come from the two files above: "abc" is 3 bytes and "defg" is 4, which makes 7.
    // The free bytes that follow depend on the disk the test runs on, so only the text on either
    // side of them is checked.
    const std::string inicio = "quibrel-mkdisco: imagem em \xC2\xAB" + caso.saida.string() +
                               "\xC2\xBB: 2 ficheiro(s) 7 bytes; ";
    EXPECT_TRUE(execucao.saida.starts_with(inicio)) << execucao.saida;
    EXPECT_TRUE(execucao.saida.ends_with(" bytes livres\nPara a ver: " + caso.comando + "\n")) << execucao.saida;
  }
}

TEST(Programa, AMissingOutputFolderIsMadeWithTheFoldersAboveIt) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "origem");
  // Neither "discos" nor "pen" exists yet, so two levels have to be made for one run.
  const fs::path saida = pasta.caminho() / "discos" / "pen";
  const Execucao criada = correr_em_processo({"-o", saida, pasta.caminho() / "origem"});
  EXPECT_EQ(criada.estado, completo);
  // The notice goes to stderr and the status is still a full success. It names the output folder
  // only, without a line for "discos". The literal is split after \xAD because the d and the a
  // that follow are hex digits.
  EXPECT_EQ(criada.erros, "quibrel-mkdisco: criada a pasta de sa\xC3\xAD" "da \xC2\xAB" + saida.string() +
                              "\xC2\xBB\n");
  EXPECT_EQ(nomes_em(saida), (std::vector<std::string>{"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}));
  // Once there, nothing is said of it.
  const Execucao existente = correr_em_processo({"--force", "-o", saida, pasta.caminho() / "origem"});
  EXPECT_EQ(existente.estado, completo);
  EXPECT_EQ(existente.erros, "");
}

TEST(Programa, ARunThatWritesNothingRemovesTheFoldersItMade) {
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "binario", std::string("\x7F" "ELF\0\0\xFF\n", 8));
  // "discos" is there before the run, while "novos" and "pen" are not. The clean-up must stop at
  // that border: "discos" has to survive, and be empty.
  fs::create_directory(pasta.caminho() / "discos");
  const fs::path saida = pasta.caminho() / "discos" / "novos" / "pen";
  // --import takes no value of its own; the capture is the argument left over at the end, so -o
  // may stand between them.
  const Execucao execucao = correr_em_processo({"--import", "-o", saida, pasta.caminho() / "binario"});
  EXPECT_EQ(execucao.estado, nada_escrito);
  EXPECT_TRUE(fs::is_empty(pasta.caminho() / "discos"));
}

// The tool must tell "not there" from "cannot be known". Inside a folder without search permission
// a lookup fails the same way for a name that exists and for one that does not, so trying to
// create the folder would rest on a guess.
TEST(Programa, AnOutputFolderThatCannotBeSearchedIsNotTakenForAMissingOne) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "origem");
  fs::create_directories(pasta.caminho() / "fechada" / "saida");
  fs::create_directory(pasta.caminho() / "so-leitura");
  // Builds the one line expected on stderr. The verb phrase varies: "abrir" when the lookup itself
  // was denied, "criar" when the folder was surely missing and could not be made.
  const auto prefixo = [&](std::string_view texto, const fs::path& caminho) {
    return "quibrel-mkdisco: n\xC3\xA3o foi poss\xC3\xADvel " + std::string(texto) + "\xC2\xAB" +
           caminho.string() + "\xC2\xBB: permiss\xC3\xA3o negada\n";
  };
  // In the last case both "nova" and "pen" are missing, and the message names "nova": it is the
  // first one to be made, and so the one where the permission fails.
  const struct {
    fs::path saida;
    std::string erros;
  } casos[] = {
      // Behind a folder that cannot be searched, an existing folder and a missing one alike.
      {pasta.caminho() / "fechada" / "saida", prefixo("abrir a pasta de sa\xC3\xAD" "da ", pasta.caminho() / "fechada" / "saida")},
      {pasta.caminho() / "fechada" / "nova", prefixo("abrir a pasta de sa\xC3\xAD" "da ", pasta.caminho() / "fechada" / "nova")},
      // Missing for sure, in a folder that cannot be written.
      {pasta.caminho() / "so-leitura" / "nova" / "pen", prefixo("criar a pasta ", pasta.caminho() / "so-leitura" / "nova")},
  };
  // Read without search: the names in "fechada" can be listed, but nothing below it can be opened
  // or examined. The permissions are taken away only after the folders inside have been made.
  fs::permissions(pasta.caminho() / "fechada", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Read and search without write, the opposite case: a lookup gives a clear "missing", and only
  // the creation is denied.
  fs::permissions(pasta.caminho() / "so-leitura", fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write & ~fs::perms::others_write);
  for (const auto& caso : casos) {
    // Root passes over permission bits, so a test run as root would see none of these errors; the
    // tool has to run without privileges.
    const Execucao execucao = correr_sem_privilegios(pasta.caminho(), {"-o", caso.saida, pasta.caminho() / "origem"});
    EXPECT_EQ(execucao.estado, nada_escrito);
    EXPECT_EQ(execucao.erros, caso.erros);
  }
  // Search permission is given back before looking inside, or the checks on "fechada" would fail
  // for the reason under test. "so-leitura" can be read as it is.
  fs::permissions(pasta.caminho() / "fechada", fs::perms::owner_all);
  EXPECT_EQ(nomes_em(pasta.caminho() / "fechada"), std::vector<std::string>{"saida"});
  EXPECT_TRUE(fs::is_empty(pasta.caminho() / "fechada" / "saida"));
  EXPECT_TRUE(fs::is_empty(pasta.caminho() / "so-leitura"));
}

TEST(Programa, ImportWithoutHiddenCaptureWritesTheHiddenListingOfAFolderWithoutHiddenFiles) {
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "lista.txt", captura_minima);
  const Execucao execucao =
      correr_em_processo({"--import", "-o", pasta.caminho(), pasta.caminho() / "lista.txt"});
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  // The serial number 1-2 is filled out to four digits a side, 0001-0002. Both listings open with
  // these same lines, in CP860, where \x82 is é and \xA3 is ú.
  const std::string volume = com_crlf({"", " O volume na unidade C \x82 X",
                                       " O n\xA3mero de s\x82rie do volume \x82 0001-0002", ""});
  // With no capture of hidden files there is no folder block at all, only totals of zero. The free
  // bytes are still those of the main capture, 1,234,567 regrouped with dots.
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / "DISCOH.TXT"),
            volume + com_crlf({"Total de ficheiros listados:",
                               "               0 ficheiro(s)              0 bytes",
                               "               0 pasta(s)        1.234.567 bytes livres", ""}));
  // "05-31-94   6:22a" becomes "31-05-1994  06:22", and the columns "A        TXT" become A.TXT.
  // The count of 1 file and 12 bytes is worked out from the entry, for the capture does not give
  // it.
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / "DISCO.TXT"),
            volume + com_crlf({"Direct\xA2rio de C:\\", "", "31-05-1994  06:22                12 A.TXT",
                               "               1 ficheiro(s)             12 bytes", "",
                               "Total de ficheiros listados:",
                               "               1 ficheiro(s)             12 bytes",
                               "               0 pasta(s)        1.234.567 bytes livres", ""}));
  const std::string ver = ler_ficheiro(pasta.caminho() / "VER.TXT");
  // VER.TXT records where the picture came from, the capture's path after DIR /S, and the version
  // of the tool that made it.
  EXPECT_NE(ver.find("DIR /S " + (pasta.caminho() / "lista.txt").string()), std::string::npos);
  EXPECT_NE(ver.find("quibrel-mkdisco " + std::string(quibrel::versao)), std::string::npos);
}

TEST(Programa, TheSampleDiskImportedIsTheSampleDisk) {
  // Its totals are what its blocks hold, as DIR /S counts them, and its
  // layout is the tool's own: no warning, and the same bytes back, its code
  // page found without being given.
  const PastaTemporaria pasta;
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT"}) {
    const std::string amostra = std::string(QUIBREL_FONTES "/samples/disco/") + nome;
    // Each sample goes in twice, without a code page and with 860 given. The result must be the
    // same, which shows that the detection finds what the option would say.
    for (const std::vector<std::string>& pagina : {std::vector<std::string>{}, {"--codepage", "860"}}) {
      std::vector<std::string> argumentos = {"--force", "--import", "-o", pasta.caminho(), amostra};
      argumentos.insert(argumentos.begin(), pagina.begin(), pagina.end());
      const Execucao execucao = correr_em_processo(argumentos);
      EXPECT_EQ(execucao.estado, completo) << nome;
      EXPECT_EQ(execucao.erros.find("aviso"), std::string::npos) << execucao.erros;
      // "digo 850" is the end of "código 850", searched without its accented letter. A message
      // about page 850 would mean that the detection had settled on the wrong one.
      EXPECT_EQ(execucao.erros.find("digo 850"), std::string::npos) << execucao.erros;
      // The main capture is written to DISCO.TXT whatever its own name, so the DISCOH.TXT sample
      // is compared with DISCO.TXT too.
      EXPECT_EQ(ler_ficheiro(pasta.caminho() / "DISCO.TXT"), ler_ficheiro(amostra)) << nome;
    }
  }
}

TEST(Programa, DriveNamesTheLetterAnImportIsWrittenWith) {
  const PastaTemporaria pasta;
  // Two drives: the first header's blocks are kept, and written as E:.
  escrever_ficheiro(pasta.caminho() / "lista.txt",
                    std::string(captura_minima) +
                        " Volume in drive D is Y\r\n\r\n Directory of D:\\\r\n\r\n"
                        "B        TXT           12 05-31-94   6:22a\r\n\r\n  1,234,567 bytes free\r\n");
  const Execucao execucao =
      correr_em_processo({"--import", "--drive", "e", "-o", pasta.caminho(), pasta.caminho() / "lista.txt"});
  // The picture is written, but the status is not the full success: the block of drive D: was left
  // out, and a script must be able to notice.
  EXPECT_EQ(execucao.estado, com_entradas_por_ler);
  EXPECT_NE(execucao.erros.find("1 bloco(s) da unidade D: ficam de fora e n\xC3\xA3o se contam; a imagem \xC3\xA9 "
                                "da unidade E:"),
            std::string::npos)
      << execucao.erros;
  const std::string disco = ler_ficheiro(pasta.caminho() / "DISCO.TXT");
  // The letter changes in the volume line and in the folder header alike, and the "e" of the
  // command line is written as a capital. The label and the serial number stay those of drive C:.
  EXPECT_TRUE(disco.starts_with("\r\n O volume na unidade E \x82 X\r\n O n\xA3mero de s\x82rie do volume \x82 "
                                "0001-0002\r\n\r\nDirect\xA2rio de E:\\\r\n\r\n"))
      << disco;
  EXPECT_EQ(disco.find("B.TXT"), std::string::npos);
  EXPECT_TRUE(ler_ficheiro(pasta.caminho() / "DISCOH.TXT").starts_with("\r\n O volume na unidade E "));
}

TEST(Programa, ImportWithASecondCaptureForTheHiddenFiles) {
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "lista.txt", captura_minima);
  // This capture ends its lines with LF alone, has no serial number and reports 0 bytes free, so
  // each difference from the main capture can be seen in DISCOH.TXT.
  escrever_ficheiro(pasta.caminho() / "ocultos.txt",
                    " Volume in drive C is X\n\n Directory of C:\\\n\n"
                    "IO       SYS        40,566 05-31-94   6:22a\n\n"
                    "                        0 bytes free\n");
  const Execucao execucao =
      correr_em_processo({"--import", "--hidden", pasta.caminho() / "ocultos.txt", "-o",
                          pasta.caminho(), pasta.caminho() / "lista.txt"});
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  // Nothing is borrowed from the main capture: the line of the serial number is left blank instead
  // of showing 0001-0002, and the free bytes are 0, not 1.234.567.
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / "DISCOH.TXT"),
            com_crlf({"", " O volume na unidade C \x82 X", "", "", "Direct\xA2rio de C:\\", "",
                      "31-05-1994  06:22            40.566 IO.SYS",
                      "               1 ficheiro(s)         40.566 bytes", "",
                      "Total de ficheiros listados:",
                      "               1 ficheiro(s)         40.566 bytes",
                      "               0 pasta(s)                0 bytes livres", ""}));
}

// Sets both access and modification times, on a link itself and not on its target. It returns void
// because ASSERT_EQ needs that; a failure leaves this function only, and the calling test goes on.
void datar(const fs::path& caminho, std::time_t instante) {
  const std::timespec tempos[2] = {{instante, 0}, {instante, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, caminho.c_str(), tempos, AT_SYMLINK_NOFOLLOW), 0);
}

/// The listing without the free bytes of its totals, which a capture and
/// a folder cannot share.
std::string sem_bytes_livres(std::string listagem) {
  // The search runs from the end, since the totals line is the last with " pasta(s) ". From "3
  // pasta(s)  123.456.789 bytes livres" it leaves "3 bytes livres", so the number of folders is
  // still compared. A listing without such a line comes back whole.
  const auto pastas = listagem.rfind(" pasta(s) ");
  const auto fim = listagem.find(" bytes livres", pastas);
  if (pastas != std::string::npos && fim != std::string::npos) listagem.erase(pastas, fim - pastas);
  return listagem;
}

TEST(Programa, ACaptureOfAFolderAndThePictureOfTheFolderAreOneListing) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  fs::create_directories(origem / "Fotos");
  escrever_ficheiro(origem / "Fotos" / "praia.jpg", std::string(1234, 'p'));
  escrever_ficheiro(origem / "LEIA.TXT", "leia-me\n");
  // Dating comes after all the writing, because making an entry changes the date of the folder
  // that holds it. The output goes outside "origem" for the same reason: its date is shown in the
  // ".." line of "Fotos".
  datar(origem / "Fotos" / "praia.jpg", hora_local(2019, 7, 4, 12, 0));
  datar(origem / "LEIA.TXT", hora_local(2018, 2, 3, 0, 30));
  datar(origem / "Fotos", hora_local(2021, 12, 31, 23, 59));
  datar(origem, hora_local(2020, 1, 2, 9, 5));
  const Execucao da_pasta = correr_em_processo(
      {"--label", "TESTE", "--serial", "1234-ABCD", "-o", pasta.caminho() / "pasta", origem});
  ASSERT_EQ(da_pasta.estado, completo) << da_pasta.erros;

  // An English capture with a 12-hour clock: 12:30 AM has to be read as 00:30 and 12:00 PM as
  // 12:00. The totals follow from the folder: 8 + 1,234 = 1,242 bytes, and 3 directories, which
  // are "Fotos", "." and "..".
  const std::string inglesa =
      " Volume in drive C is TESTE\r\n Volume Serial Number is 1234-ABCD\r\n\r\n"
      " Directory of C:\\\r\n\r\n"
      "12/31/2021  11:59 PM    <DIR>          Fotos\r\n"
      "02/03/2018  12:30 AM                 8 LEIA.TXT\r\n"
      "               1 File(s)              8 bytes\r\n\r\n"
      " Directory of C:\\Fotos\r\n\r\n"
      "12/31/2021  11:59 PM    <DIR>          .\r\n"
      "01/02/2020  09:05 AM    <DIR>          ..\r\n"
      "07/04/2019  12:00 PM             1,234 praia.jpg\r\n"
      "               1 File(s)          1,234 bytes\r\n\r\n"
      "     Total Files Listed:\r\n"
      "               2 File(s)          1,242 bytes\r\n"
      "               3 Dir(s)     123,456,789 bytes free\r\n";
  // The same disk in Brazilian wording, in UTF-8: day first, 24-hour clock, dots between
  // thousands, and "arquivo(s)" and "Pasta de" where the tool writes "ficheiro(s)" and "Directório
  // de".
  const std::string brasileira =
      " O volume na unidade C \xC3\xA9 TESTE\r\n O N\xC3\xBAmero de S\xC3\xA9rie do Volume \xC3\xA9 1234-ABCD\r\n\r\n"
      " Pasta de C:\\\r\n\r\n"
      "31/12/2021  23:59    <DIR>          Fotos\r\n"
      "03/02/2018  00:30                 8 LEIA.TXT\r\n"
      "               1 arquivo(s)              8 bytes\r\n\r\n"
      " Pasta de C:\\Fotos\r\n\r\n"
      "31/12/2021  23:59    <DIR>          .\r\n"
      "02/01/2020  09:05    <DIR>          ..\r\n"
      "04/07/2019  12:00             1.234 praia.jpg\r\n"
      "               1 arquivo(s)          1.234 bytes\r\n\r\n"
      "     Total de Arquivos na Lista:\r\n"
      "               2 arquivo(s)          1.242 bytes\r\n"
      "               3 pasta(s)     123.456.789 bytes dispon\xC3\xADveis\r\n";
  fs::create_directory(pasta.caminho() / "captura");
  for (const std::string& captura : {inglesa, brasileira}) {
    escrever_ficheiro(pasta.caminho() / "lista.txt", captura);
    const Execucao da_captura = correr_em_processo(
        {"--force", "--import", "-o", pasta.caminho() / "captura", pasta.caminho() / "lista.txt"});
    ASSERT_EQ(da_captura.estado, completo) << da_captura.erros;
    // Totals that agree with the entries and an encoding found without help must give no warning
    // at all.
    EXPECT_EQ(da_captura.erros, "");
    for (const char* nome : {"DISCO.TXT", "DISCOH.TXT"}) {
      EXPECT_EQ(sem_bytes_livres(ler_ficheiro(pasta.caminho() / "captura" / nome)),
                sem_bytes_livres(ler_ficheiro(pasta.caminho() / "pasta" / nome)))
          << nome << " de\n" << captura;
    }
  }
}

/// 15-03-2024 10:30:45.67 in local time.
std::timespec quinze_de_marco() { return std::timespec{hora_local(2024, 3, 15, 10, 30, 45), 670'000'000}; }

TEST(Programa, TheSerialNumberComesFromTheClockUnlessGiven) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "origem");
  const std::string origem = pasta.caminho() / "origem";
  const std::string saida = pasta.caminho();
  const std::string linha_da_serie = "\r\n O n\xA3mero de s\x82rie do volume \x82 ";

  const Execucao execucao = correr_em_processo({"-o", saida, origem}, quinze_de_marco());
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT"}) {
    // The number follows the DOS sums. Hour and minute, 0A1E, plus the year 2024, 07E8, give 1206;
    // month and day, 030F, plus seconds and hundredths, 2D43, give 3052. Both listings must carry
    // the same one.
    EXPECT_NE(ler_ficheiro(pasta.caminho() / nome).find(linha_da_serie + "1206-3052\r\n"),
              std::string::npos) << nome;
  }
  EXPECT_NE(ler_ficheiro(pasta.caminho() / "VER.TXT").find("Feita a 15-03-2024 \x85s 10:30 por "),
            std::string::npos);

  const Execucao dada =
      correr_em_processo({"--force", "--serial", "abcd-0001", "-o", saida, origem}, quinze_de_marco());
  EXPECT_EQ(dada.estado, completo) << dada.erros;
  // A given number takes the place of the clock's even though the clock is the same, and its
  // letters come out as capitals.
  EXPECT_NE(ler_ficheiro(pasta.caminho() / "DISCO.TXT").find(linha_da_serie + "ABCD-0001\r\n"),
            std::string::npos);
}

TEST(Programa, ALabelLongerThanElevenCharactersIsCutWithOneWarning) {
  const PastaTemporaria pasta;
  fs::create_directory(pasta.caminho() / "origem");
  // The limit counts characters, not UTF-8 bytes: "Pen Drive G" has exactly 11 and passes in
  // silence, and "Férias de Verão" is reported as 15 although it takes 17 bytes. A given label
  // keeps its small letters.
  const struct {
    std::string rotulo;
    std::string linha_do_volume;
    std::string erros;
  } casos[] = {
      {"Pen Drive G", " O volume na unidade C \x82 Pen Drive G", ""},
      {"Pen Drive Grande", " O volume na unidade C \x82 Pen Drive G",
       "quibrel-mkdisco: aviso: o r\xC3\xB3tulo \xC2\xABPen Drive Grande\xC2\xBB tem 16 caracteres e "
       "fica com os 11 primeiros, o m\xC3\xA1ximo do DOS\n"},
      {"F\xC3\xA9rias de Ver\xC3\xA3o", " O volume na unidade C \x82 F\x82rias de V",
       "quibrel-mkdisco: aviso: o r\xC3\xB3tulo \xC2\xAB" "F\xC3\xA9rias de Ver\xC3\xA3o\xC2\xBB tem 15 "
       "caracteres e fica com os 11 primeiros, o m\xC3\xA1ximo do DOS\n"},
  };
  for (const auto& caso : casos) {
    const Execucao execucao = correr_em_processo(
        {"--force", "--label", caso.rotulo, "-o", pasta.caminho(), pasta.caminho() / "origem"});
    EXPECT_EQ(execucao.estado, completo);
    // Comparing the whole of stderr proves that the warning comes once, though the label goes into
    // two listings.
    EXPECT_EQ(execucao.erros, caso.erros);
    EXPECT_TRUE(ler_ficheiro(pasta.caminho() / "DISCO.TXT").starts_with("\r\n" + caso.linha_do_volume + "\r\n"))
        << caso.rotulo;
  }
}

TEST(Programa, OutputInsideTheSourceLeavesItsOwnFilesOut) {
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "A.TXT", "a");
  const Execucao execucao = correr_em_processo({"--label", "", "-o", pasta.caminho(), pasta.caminho()});
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  const std::string disco = ler_ficheiro(pasta.caminho() / "DISCO.TXT");
  EXPECT_NE(disco.find(" A.TXT\r\n"), std::string::npos);
  // "DISCO" would match DISCOH.TXT as well. The temporary files, which end in .tmp, must not show
  // up in either listing.
  EXPECT_EQ(disco.find("DISCO"), std::string::npos);
  EXPECT_EQ(disco.find(".tmp"), std::string::npos);
  EXPECT_EQ(ler_ficheiro(pasta.caminho() / "DISCOH.TXT").find(".tmp"), std::string::npos);
  EXPECT_NE(disco.find(" O volume na unidade C n\x84o tem nome.\r\n"), std::string::npos);
}

TEST(Programa, EntriesAreSortedAsDosSortedThemAndNamesTheShellTakesForOneAreNamed) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  // Made out of order, so that a sorted result cannot come from the order of creation. The file
  // system has to tell capitals from small letters, or "B" and "b" would be one folder.
  for (const char* nome : {"zeta", "Fotos", "\xC3\x89" "bano", "\xC3\xA9" "bano", "Dados", "b", "B", "a"}) {
    fs::create_directories(origem / nome);
  }
  escrever_ficheiro(origem / "Caf\xC3\xA9.txt", "");
  const Execucao execucao = correr_em_processo({"-o", pasta.caminho(), origem});
  EXPECT_EQ(execucao.estado, completo);
  // "B" and "b" are one name to the shell's header test; "Ébano" and "ébano" are not.
  EXPECT_EQ(execucao.erros, "quibrel-mkdisco: aviso: as pastas \xC2\xAB" + (origem / "B").string() +
                                "\xC2\xBB e \xC2\xAB" "b\xC2\xBB t\xC3\xAAm o mesmo nome no quibrel, que "
                                "s\xC3\xB3 entra na \xC3\xBAltima\n");
  const std::string disco = ler_ficheiro(pasta.caminho() / "DISCO.TXT");
  // The names of the root's entry lines, which start with a date.
  std::vector<std::string> nomes;
  // Keeps the root's part only, by cutting at the header of "a", the first folder in the order.
  // The entries of later blocks would otherwise mix with these.
  const std::string raiz = disco.substr(0, disco.find("Direct\xA2rio de C:\\a"));
  for (std::size_t inicio = 0, fim; (fim = raiz.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2) {
    const std::string linha = raiz.substr(inicio, fim - inicio);
    // The name starts at column 36: date 10, two spaces, time 5, a size field of 18, one space.
    // The dash at index 2 tells a date from a header or a total.
    if (linha.size() > 36 && linha[2] == '-') nomes.push_back(linha.substr(36));
  }
  // Files and folders are sorted together, and accents and case do not count at first: é stands
  // between Dados and Fotos. Equal names then follow their CP860 bytes, B before b, and \x82
  // before \x90.
  EXPECT_EQ(nomes, (std::vector<std::string>{"a", "B", "b", "Caf\x82.txt", "Dados", "\x82" "bano",
                                             "\x90" "bano", "Fotos", "zeta"}));
}

TEST(Programa, WarnsOfFoldersTheShellCannotReachButWritesThem) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  // Two names the shell's header test takes for one; headers of 254, 255
  // and 258 characters, of which the shell finds only the first.
  fs::create_directories(origem / "Jogos");
  fs::create_directories(origem / "JOGOS");
  // The 17 taken off is the length of "Directório de C:\", so the header comes to the length
  // wanted. The nested pair gives 17 + 120 + 1 + 120 = 258.
  const std::string de_254(254 - 17, 'n');
  const std::string de_255(255 - 17, 'm');
  const std::string longo(120, 'l');
  fs::create_directories(origem / de_254);
  fs::create_directories(origem / de_255);
  fs::create_directories(origem / longo / longo);
  const Execucao execucao = correr_em_processo({"-o", pasta.caminho(), origem});
  EXPECT_EQ(execucao.estado, completo) << execucao.erros;
  const auto longo_demais = [&](const fs::path& caminho, int comprimento) {
    return "quibrel-mkdisco: aviso: o cabe\xC3\xA7" "alho da pasta \xC2\xAB" + caminho.string() + "\xC2\xBB tem " +
           std::to_string(comprimento) + " caracteres, e o quibrel nunca encontra um cabe\xC3\xA7" "alho de 255 "
           "ou mais: a pasta est\xC3\xA1 na imagem, mas n\xC3\xA3o se entra nela\n";
  };
  // The folder of 254 gets no warning, which fixes the limit. The pair comes first, then the long
  // headers in listing order, l before m, and not by length.
  EXPECT_EQ(execucao.erros, "quibrel-mkdisco: aviso: as pastas \xC2\xAB" + (origem / "JOGOS").string() +
                                "\xC2\xBB e \xC2\xABJogos\xC2\xBB t\xC3\xAAm o mesmo nome no quibrel, que "
                                "s\xC3\xB3 entra na \xC3\xBAltima\n" +
                                longo_demais(origem / longo / longo, 258) + longo_demais(origem / de_255, 255));
  const std::string disco = ler_ficheiro(pasta.caminho() / "DISCO.TXT");
  for (const std::string& caminho : std::vector<std::string>{"JOGOS", "Jogos", de_254, de_255, longo + "\\" + longo}) {
    EXPECT_NE(disco.find("\r\nDirect\xA2rio de C:\\" + caminho + "\r\n"), std::string::npos) << caminho;
  }
}

TEST(Programa, AnUnreadableFolderIsNamedAndTheRestWritten) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  fs::create_directories(origem / "FECHADA");
  escrever_ficheiro(origem / "FECHADA" / "X", "x");
  escrever_ficheiro(origem / "ABERTO", "y");
  // The file inside is written first, since nobody without privileges can enter the folder after
  // this.
  fs::permissions(origem / "FECHADA", fs::perms::none);
  const Execucao execucao = correr_sem_privilegios(pasta.caminho(), {"-o", pasta.caminho(), origem});
  EXPECT_EQ(execucao.estado, com_entradas_por_ler);
  EXPECT_NE(execucao.erros.find("FECHADA"), std::string::npos);
  const std::string disco = ler_ficheiro(pasta.caminho() / "DISCO.TXT");
  // The closed folder keeps its header in the picture, and ABERTO beside it is listed; only the
  // status and the message tell that something is lacking.
  EXPECT_NE(disco.find("Direct\xA2rio de C:\\FECHADA\r\n"), std::string::npos);
  EXPECT_NE(disco.find(" ABERTO\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quibrel::mkdisco
