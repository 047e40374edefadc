// The real program under bad data files, files that change under it, odd
// input and a reader that goes away: it always ends, with bounded memory,
// opens only its three data files read-only and never creates a file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "amostra_teste.h"
#include "disk/mensagens_disco.h"
#include "listagem/listagem.h"
#include "listagens_teste.h"
#include "processo_teste.h"
#include "sessao_teste.h"
#include "shell/mensagens.h"

namespace quibrel {
namespace {

using namespace teste;

const std::string prompt = "C:\\ > ";
/// Every command once, the hidden-file listing and the pager included.
const std::string todos_os_comandos = "dir\ndir /p /ah\ncd x\ncd\\\ncd..\nver\ndelay\nhelp\ncls\nexit\n";
/// Room for noise between two peaks, well below the size of the large inputs.
constexpr long folga_de_memoria_kb = 5 * 1024;

void por_ficheiros(const fs::path& pasta, const Ficheiros& ficheiros) {
  for (const auto& [nome, bytes] : ficheiros) escrever_ficheiro(pasta / nome, bytes);
}

std::string bytes_ao_acaso(std::size_t tamanho, bool sem_ctrl_z) {
  std::mt19937 gerador(1993);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  while (bytes.size() < tamanho) {
    const char c = static_cast<char>(byte(gerador));
    if (!(sem_ctrl_z && c == '\x1a')) bytes.push_back(c);
  }
  return bytes;
}

/// A usual listing with every seventh byte made NUL.
std::string com_nul_espalhados(std::string texto) {
  for (std::size_t i = 6; i < texto.size(); i += 7) texto[i] = '\0';
  return texto;
}

// Garbage in all three files reads as the in-process session reads it.
TEST(Avarias, BrokenDataFilesAreReadLikeAnyOther) {
  const std::string casos[] = {
      bytes_ao_acaso(64 * 1024, false),
      // Without Ctrl-Z every command reads the whole file.
      bytes_ao_acaso(64 * 1024, true),
      com_nul_espalhados(disco_usual),
      std::string(4096, '\0'),
  };
  for (const std::string& lixo : casos) {
    const PastaTemporaria pasta;
    const Ficheiros ficheiros = {{"DISCO.TXT", lixo}, {"DISCOH.TXT", lixo}, {"VER.TXT", lixo}};
    por_ficheiros(pasta.caminho(), ficheiros);
    const Execucao execucao = executar(pasta.caminho(), todos_os_comandos);
    EXPECT_TRUE(execucao.fim.saiu);
    EXPECT_EQ(execucao.fim.estado, 0);
    EXPECT_EQ(execucao.saida, em_processo(ficheiros, todos_os_comandos)) << lixo.size();
  }
}

// What is not a readable regular file under the three names counts as absent:
// an unreadable file, a folder, a FIFO without a writer, devices, a dangling link.
TEST(Avarias, WhatIsNotAReadableFileIsNotOpened) {
  using Preparar = std::function<void(const fs::path&)>;
  const auto ligar_a = [](const char* alvo) {
    return [alvo](const fs::path& caminho) { fs::create_symlink(alvo, caminho); };
  };
  const Preparar ilegivel = [](const fs::path& caminho) {
    escrever_ficheiro(caminho, disco_usual);
    fs::permissions(caminho, fs::perms::none);
  };
  const Preparar directorio = [](const fs::path& caminho) { fs::create_directory(caminho); };
  const Preparar fifo = [](const fs::path& caminho) { ASSERT_EQ(::mkfifo(caminho.c_str(), 0644), 0); };
  const std::vector<std::vector<Preparar>> casos = {
      {ilegivel, directorio, fifo},
      {ligar_a("/dev/zero"), ligar_a("nada"), ligar_a("/dev/null")},
  };
  for (const auto& preparar : casos) {
    const PastaTemporaria pasta;
    fs::permissions(pasta.caminho(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    const char* nomes[] = {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"};
    for (int i = 0; i < 3; ++i) preparar[i](pasta.caminho() / nomes[i]);
    Processo::Opcoes opcoes;
    opcoes.sem_privilegios = true;
    const Execucao execucao = executar(pasta.caminho(), todos_os_comandos, opcoes);
    EXPECT_EQ(execucao.fim.estado, 0);
    EXPECT_EQ(execucao.saida, em_processo({}, todos_os_comandos));
  }
}

/// A listing that is one line without a line end: a short text, then NUL
/// bytes up to `tamanho`, as a sparse file.
void linha_sem_fim(const fs::path& caminho, off_t tamanho) {
  escrever_ficheiro(caminho, "linha sem fim ");
  fs::resize_file(caminho, static_cast<std::uintmax_t>(tamanho));
}

TEST(Avarias, AOneGibLineWithoutLineEndIsReadInFlatMemory) {
  const std::string guiao = "dir\nver\nexit\n";
  Execucao execucoes[2];
  const off_t tamanhos[] = {off_t{1} << 20, off_t{1} << 30};
  for (int i = 0; i < 2; ++i) {
    const PastaTemporaria pasta;
    linha_sem_fim(pasta.caminho() / "DISCO.TXT", tamanhos[i]);
    execucoes[i] = executar(pasta.caminho(), guiao);
    EXPECT_EQ(execucoes[i].fim.estado, 0) << tamanhos[i];
  }
  // Start-up takes the path from the fifth piece of 80 bytes, all NUL.
  const std::string path(capacidade_curta - 1 - inicio_do_cabecalho.size(), '\0');
  const std::string esperado = std::string(mensagens::banner) + std::string(mensagens::principal_encontrado) +
                               std::string(mensagens::auxiliares_nao_encontrado) +
                               std::string(mensagens::informacoes_nao_encontrado) + path + " > " + path +
                               " > " + path + " > " + fim;
  EXPECT_EQ(execucoes[0].saida, esperado);
  EXPECT_EQ(execucoes[1].saida, esperado);
  EXPECT_LE(execucoes[1].fim.pico_de_memoria_kb, execucoes[0].fim.pico_de_memoria_kb + folga_de_memoria_kb);
}

// The first 511 bytes of a line count; the rest is read and dropped.
TEST(Avarias, ATenMegabyteCommandLineWithoutLineEndIsCut) {
  const std::size_t tamanhos[] = {640, 10 << 20};
  Execucao execucoes[2];
  for (int i = 0; i < 2; ++i) {
    const PastaTemporaria pasta;
    Processo::Opcoes opcoes;
    opcoes.entrada = pasta.caminho() / "entrada";
    std::ofstream entrada(*opcoes.entrada, std::ios::binary);
    entrada << "cd ";
    // Written piece by piece: the test itself stays small.
    const std::string pedaco(tamanhos[0], 'a');
    for (std::size_t escritos = 0; escritos < tamanhos[i]; escritos += pedaco.size()) entrada << pedaco;
    entrada.close();
    execucoes[i] = executar(pasta.caminho(), opcoes);
    EXPECT_EQ(execucoes[i].fim.estado, 0) << tamanhos[i];
  }
  EXPECT_EQ(execucoes[0].saida, em_processo({}, "cd " + std::string(tamanhos[0], 'a')));
  EXPECT_NE(execucoes[0].saida.find(prompt + std::string(mensagens::directorio_invalido) + prompt + fim),
            std::string::npos);
  EXPECT_EQ(execucoes[1].saida, execucoes[0].saida);
  EXPECT_LE(execucoes[1].fim.pico_de_memoria_kb, execucoes[0].fim.pico_de_memoria_kb + folga_de_memoria_kb);
}

TEST(Avarias, ACrLfScriptReadsAsAnLfOne) {
  const Execucao execucao = executar(QUIBREL_SAMPLES, com_crlf(sessao_da_amostra));
  EXPECT_EQ(execucao.fim.estado, 0);
  EXPECT_EQ(execucao.saida, em_processo(ficheiros_da_amostra(), sessao_da_amostra));
}

// One key press, then the input ends: the other stops pass and the listing ends.
TEST(Avarias, InputThatEndsInsideDirPEndsTheSession) {
  const std::string guiao = "cd dos\ndir /p\nx";
  const Execucao execucao = executar(QUIBREL_SAMPLES, guiao);
  EXPECT_EQ(execucao.fim.estado, 0);
  EXPECT_EQ(execucao.saida, em_processo(ficheiros_da_amostra(), guiao));
  std::size_t paragens = 0;
  for (auto i = execucao.saida.find(mensagens::prima_uma_tecla); i != std::string::npos;
       i = execucao.saida.find(mensagens::prima_uma_tecla, i + 1)) {
    ++paragens;
  }
  EXPECT_GE(paragens, 2u);
  EXPECT_TRUE(execucao.saida.ends_with("C:\\DOS > " + fim));
}

// Driven line by line, each command opens the files as they are at that moment.
TEST(Avarias, EachCommandSeesTheDataFilesAsTheyAreNow) {
  const PastaTemporaria pasta;
  const fs::path disco = pasta.caminho() / "DISCO.TXT";
  const fs::path ver = pasta.caminho() / "VER.TXT";
  const std::string com_dos = inicio_da_listagem + bloco("C:\\", 1) + bloco("C:\\DOS", 1) + totais;
  escrever_ficheiro(disco, com_dos);
  escrever_ficheiro(ver, "um\r\n");
  const auto substituir = [&](const fs::path& caminho, const std::string& bytes) {
    const fs::path novo = pasta.caminho() / "novo";
    escrever_ficheiro(novo, bytes);
    fs::rename(novo, caminho);
  };
  struct Passo {
    std::function<void()> mudar;
    std::string linha;
    std::string escrito;
  };
  const Passo passos[] = {
      {[] {}, "dir", volume_escrito + bloco("C:\\", 1) + prompt},
      {[&] { substituir(disco, inicio_da_listagem + bloco("C:\\", 2)); }, "dir", volume_escrito + bloco("C:\\", 2) + prompt},
      {[&] { fs::resize_file(disco, inicio_da_listagem.size() + cabecalho("C:\\").size()); }, "dir",
       volume_escrito + cabecalho("C:\\") + prompt},
      {[&] { substituir(ver, "dois\n"); }, "ver", "dois\n" + prompt},
      {[&] { fs::remove(disco); }, "dir", prompt},
      {[] {}, "cd dos", std::string(mensagens::directorio_invalido) + prompt},
      {[&] { escrever_ficheiro(disco, com_dos); }, "cd dos", "C:\\DOS > "},
      {[&] { fs::remove(ver); }, "ver", totais + "\nC:\\DOS > "},
      {[&] { fs::resize_file(disco, 0); }, "cd..", prompt},
      {[] {}, "cd dos", std::string(mensagens::directorio_invalido) + prompt},
  };
  Processo processo(pasta.caminho(), {});
  EXPECT_TRUE(processo.ler_ate(prompt).ends_with(std::string(mensagens::informacoes_encontrado) + prompt));
  for (const Passo& passo : passos) {
    passo.mudar();
    ASSERT_TRUE(processo.escrever(passo.linha + "\n"));
    EXPECT_EQ(processo.ler_ate(" > "), passo.escrito) << passo.linha;
  }
  processo.fechar_entrada();
  EXPECT_EQ(processo.ler_tudo(), fim);
  EXPECT_EQ(processo.esperar().estado, 0);
}

// The reader of the output goes away while input keeps coming: the program
// ends at its next write, by SIGPIPE or, with SIGPIPE ignored, with status 1.
TEST(Avarias, OutputClosedEarlyEndsTheProgram) {
  for (const bool ignorado : {false, true}) {
    Processo::Opcoes opcoes;
    opcoes.sigpipe_ignorado = ignorado;
    Processo processo(QUIBREL_SAMPLES, opcoes);
    EXPECT_EQ(processo.ler_tudo(100).size(), 100u);
    processo.fechar_saida();
    std::string muitos_dir;
    for (int i = 0; i < 1000; ++i) muitos_dir += "dir\n";
    // The input stays open: only the closed output can end the program.
    processo.escrever(muitos_dir);
    const FimDoProcesso fim_do_processo = processo.esperar();
    if (ignorado) {
      EXPECT_TRUE(fim_do_processo.saiu);
      EXPECT_EQ(fim_do_processo.estado, 1);
    } else {
      EXPECT_EQ(fim_do_processo.sinal, SIGPIPE);
    }
  }
}

// A closed input reads as its end, even though a data file opened later takes
// its descriptor; an output that is closed or full ends the program with
// status 1 at its first write, and so does the help or the version that
// cannot be written.
TEST(Avarias, StandardStreamsThatCannotBeUsed) {
  const PastaTemporaria trabalho;
  const std::string saida = (trabalho.caminho() / "saida").string();
  struct Caso {
    std::string redireccoes;
    int estado;
  };
  const Caso casos[] = {
      {"<&- > '" + saida + "'", 0},
      {"< /dev/null >&-", 1},
      {"< /dev/null > /dev/full", 1},
      {"--help > /dev/full", 1},
      {"--version > /dev/full", 1},
  };
  for (const Caso& caso : casos) {
    const std::string comando = "cd '" QUIBREL_SAMPLES "' && exec '" QUIBREL_BIN "' " + caso.redireccoes;
    const int estado = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(estado)) << caso.redireccoes;
    EXPECT_EQ(WEXITSTATUS(estado), caso.estado) << caso.redireccoes;
  }
  EXPECT_EQ(ler_ficheiro(saida), em_processo(ficheiros_da_amostra(), ""));
}

/// Names, sizes and times of what a folder holds, and the folder's own time.
std::vector<std::string> retrato(const fs::path& pasta) {
  std::vector<std::string> entradas;
  const auto tempo = [](const fs::path& caminho) {
    return std::to_string(fs::last_write_time(caminho).time_since_epoch().count());
  };
  entradas.push_back(tempo(pasta));
  for (const auto& entrada : fs::directory_iterator(pasta)) {
    entradas.push_back(entrada.path().filename().string() + " " + std::to_string(entrada.file_size()) + " " +
                       tempo(entrada.path()));
  }
  std::sort(entradas.begin(), entradas.end());
  return entradas;
}

// Traced, in a read-only folder: every file it opens is opened for reading
// only, the only files it opens in its folder are the three data files, and
// the folder is as it was.
TEST(Avarias, OpensOnlyItsDataFilesReadOnlyAndCreatesNothing) {
  ASSERT_TRUE(no_path("strace")) << "this test needs strace (Debian package strace)";
  const PastaTemporaria pasta;
  const PastaTemporaria registos;
  por_ficheiros(pasta.caminho(), ficheiros_da_amostra());
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}) {
    fs::permissions(pasta.caminho() / nome, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(pasta.caminho(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::vector<std::string> antes = retrato(pasta.caminho());
  const fs::path traco = registos.caminho() / "traco";

  Processo::Opcoes opcoes;
  // LeakSanitizer cannot run under a tracer; the other runs check for leaks.
  opcoes.antes = {"strace", "-f", "-qq", "-e", "trace=open,openat,creat", "-o", traco.string(),
                  "-E", "ASAN_OPTIONS=detect_leaks=0"};
  // The tracer stays root; the program runs as nobody, for whom the folder is read-only.
  if (::geteuid() == 0) opcoes.antes.insert(opcoes.antes.end(), {"-u", "nobody"});
  const Execucao execucao = executar(pasta.caminho(), sessao_da_amostra, opcoes);
  EXPECT_EQ(execucao.fim.estado, 0);
  EXPECT_EQ(execucao.saida, em_processo(ficheiros_da_amostra(), sessao_da_amostra));
  EXPECT_EQ(retrato(pasta.caminho()), antes);

  const std::string registo = ler_ficheiro(traco);
  ASSERT_FALSE(registo.empty()) << "strace wrote nothing; is it installed?";
  const std::regex aberto(R"((open|openat|creat)\((?:AT_FDCWD, )?\"([^\"]*)\"(?:, ([A-Z_|]+))?)");
  const std::set<std::string> dados = {"./DISCO.TXT", "./DISCOH.TXT", "./VER.TXT"};
  std::set<std::string> abertos;
  std::ifstream linhas(traco);
  for (std::string linha; std::getline(linhas, linha);) {
    std::smatch partes;
    if (!std::regex_search(linha, partes, aberto)) continue;
    const std::string chamada = partes[1], caminho = partes[2], modos = partes[3];
    EXPECT_NE(chamada, "creat") << linha;
    for (const char* escrita : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND", "O_TMPFILE"}) {
      EXPECT_EQ(modos.find(escrita), std::string::npos) << linha;
    }
    if (caminho.starts_with("/")) {
      EXPECT_FALSE(caminho.starts_with(pasta.caminho().string())) << linha;
    } else {
      EXPECT_TRUE(dados.contains(caminho)) << linha;
      abertos.insert(caminho);
    }
  }
  EXPECT_EQ(abertos, dados);
}

}  // namespace
}  // namespace quibrel
