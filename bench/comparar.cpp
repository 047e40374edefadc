// comparar QUIBREL [--pasta P] [--rondas R] [--gigante] [--web SITIO]
// Builds synthetic listings in P, then times quibrel's commands against
// wc -l and cat | cat over the same files, alternating them, and prints a
// table; with --web, the web build's module under node against the native
// program, in a second table. The shell waits 1 s at start-up, so a
// command's time is that of a session with K such commands less that of a
// session without them, divided by K.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gerador.h"

namespace {

namespace fs = std::filesystem;
using quibrel::bench::Gerador;
using quibrel::bench::Marcos;
using quibrel::bench::Tamanho;

using Comando = std::vector<std::string>;

struct Medida {
  double ms;
  long rss_kb;
};

/// Runs `argv` in `pasta` with `entrada` as standard input; its output goes
/// into a pipe that this process drains, or to /dev/null.
Medida correr(const Comando& argv, const fs::path& pasta, const fs::path& entrada, bool para_um_pipe) {
  int tubo[2] = {-1, -1};
  if (para_um_pipe && ::pipe(tubo) != 0) std::exit(1);
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t filho = ::fork();
  if (filho == 0) {
    if (::chdir(pasta.c_str()) != 0) ::_exit(126);
    const int in = ::open(entrada.c_str(), O_RDONLY);
    const int out = para_um_pipe ? tubo[1] : ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    if (para_um_pipe) ::close(tubo[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::setenv("LC_ALL", "C", 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (para_um_pipe) {
    ::close(tubo[1]);
    static char lixo[64 * 1024];
    while (::read(tubo[0], lixo, sizeof lixo) > 0) {
    }
    ::close(tubo[0]);
  }
  int estado = 0;
  rusage uso{};
  ::wait4(filho, &estado, 0, &uso);
  const auto fim = std::chrono::steady_clock::now();
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) > 1) {
    std::cerr << "falhou: " << argv[0] << "\n";
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(fim - inicio).count(), uso.ru_maxrss};
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void escrever(const fs::path& caminho, const std::string& texto) {
  std::ofstream(caminho, std::ios::binary) << texto;
}

std::string repetir(const std::string& linha, int vezes) {
  std::string texto;
  for (int i = 0; i < vezes; ++i) texto += linha;
  return texto;
}

struct Opcoes {
  std::string quibrel;
  fs::path raiz = "bench-dados";
  int rondas = 7;
  bool gigante = false;
  /// The built web page, whose module is timed under node.
  std::optional<fs::path> sitio;
};

std::optional<Opcoes> ler_opcoes(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Opcoes opcoes;
  opcoes.quibrel = fs::absolute(argv[1]).string();
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const bool com_valor = i + 1 < argc;
    if (a == "--pasta" && com_valor) opcoes.raiz = argv[++i];
    else if (a == "--rondas" && com_valor) opcoes.rondas = std::max(1, std::atoi(argv[++i]));
    else if (a == "--web" && com_valor) opcoes.sitio = fs::absolute(argv[++i]);
    else if (a == "--gigante") opcoes.gigante = true;
    else return std::nullopt;
  }
  opcoes.raiz = fs::absolute(opcoes.raiz);
  return opcoes;
}

Marcos gerar(const fs::path& pasta, const Tamanho& tamanho, std::size_t bloco_unico = 0) {
  fs::create_directories(pasta);
  std::ofstream saida(pasta / "DISCO.TXT", std::ios::binary);
  Gerador gerador(saida, tamanho);
  Marcos marcos = bloco_unico ? gerador.gerar_bloco_unico(bloco_unico) : gerador.gerar();
  escrever(pasta / "VER.TXT", "Quibrel 1.0\r\nListagem sint\x82" "tica\r\n");
  return marcos;
}

struct Listagens {
  Marcos grande;
  Marcos pequena;
};

/// The 206 MB listing, a 2 MB one, and one block of 1,000,000 lines with
/// the bytes DIR writes of it beside it, for cat.
Listagens gerar_listagens(const fs::path& raiz) {
  std::cerr << "a gerar as listagens em " << raiz << " ...\n";
  Listagens listagens{gerar(raiz / "grande", Tamanho{}), {}};
  Tamanho pequeno;
  pequeno.pastas = 4000;
  listagens.pequena = gerar(raiz / "pequena", pequeno);
  constexpr std::size_t linhas_do_bloco = 1000000;
  gerar(raiz / "bloco", Tamanho{}, linhas_do_bloco);
  // What DIR writes of that block is the same listing with LF ends.
  Tamanho lf;
  lf.crlf = false;
  std::ofstream saida(raiz / "bloco" / "esperado.txt", std::ios::binary);
  Gerador(saida, lf).gerar_bloco_unico(linhas_do_bloco);
  return listagens;
}

/// One row: a session with the command timed against one without it, and
/// the reference it is held against.
struct Linha {
  std::string nome;
  fs::path pasta;
  std::string antes;    // lines both sessions start with
  std::string comando;  // the command timed
  Comando referencia;
  std::string nome_da_referencia;
  bool pipe = false;
};

std::vector<Linha> linhas_a_medir(const fs::path& raiz, const Marcos& grande) {
  const Comando wc = {"wc", "-l", "DISCO.TXT"};
  const std::string nome_wc = "wc -l do ficheiro";
  const std::string cd_ultima = "cd \\" + grande.ultima.substr(3) + "\n";
  return {
      {"CD para o ultimo cabecalho", raiz / "grande", "", cd_ultima, wc, nome_wc},
      {"CD para pasta inexistente", raiz / "grande", "", "cd NADA\n", wc, nome_wc},
      {"DIR de uma pasta perto do fim", raiz / "grande", "cd \\" + grande.perto_do_fim.substr(3) + "\n", "dir\n",
       wc, nome_wc},
      {"VER (totais no fim)", raiz / "grande", "", "ver\n", wc, nome_wc},
      {"DIR de um bloco de 1.000.000 linhas, num pipe", raiz / "bloco", "", "dir\n",
       {"sh", "-c", "cat esperado.txt | cat"}, "cat \\| cat dos mesmos bytes", true},
  };
}

/// The two scripts of each row, for a program that runs `vezes` commands.
struct Guioes {
  fs::path base;
  fs::path com_comandos;
};

std::vector<Guioes> escrever_guioes(const fs::path& raiz, const std::vector<Linha>& linhas, int vezes) {
  std::vector<Guioes> guioes;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const Linha& l = linhas[i];
    const std::string sufixo = std::to_string(i) + "_" + std::to_string(vezes);
    Guioes g{raiz / ("base" + sufixo), raiz / ("guiao" + sufixo)};
    escrever(g.base, l.antes + "sair\n");
    escrever(g.com_comandos, l.antes + repetir(l.comando, vezes) + "sair\n");
    guioes.push_back(g);
  }
  return guioes;
}

/// What one row's rounds measured.
struct Tempos {
  std::vector<double> sessao, base, referencia;
  long rss_kb = 0;

  double por_comando(int vezes) const { return (mediana(sessao) - mediana(base)) / vezes; }
};

/// Each round runs every row once; with `com_referencia`, its reference
/// too, first or last by turns, so that neither always meets a warmer
/// machine.
std::vector<Tempos> medir(const Comando& programa, const std::vector<Linha>& linhas,
                          const std::vector<Guioes>& guioes, int rondas, bool com_referencia) {
  std::vector<Tempos> tempos(linhas.size());
  const fs::path nada = "/dev/null";
  for (int r = 0; r < rondas; ++r) {
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const Linha& l = linhas[i];
      Tempos& t = tempos[i];
      auto medir_programa = [&] {
        const Medida m = correr(programa, l.pasta, guioes[i].com_comandos, l.pipe);
        t.sessao.push_back(m.ms);
        t.rss_kb = std::max(t.rss_kb, m.rss_kb);
        t.base.push_back(correr(programa, l.pasta, guioes[i].base, l.pipe).ms);
      };
      auto medir_referencia = [&] {
        if (com_referencia) t.referencia.push_back(correr(l.referencia, l.pasta, nada, l.pipe).ms);
      };
      if (r % 2 == 0) {
        medir_programa();
        medir_referencia();
      } else {
        medir_referencia();
        medir_programa();
      }
    }
  }
  return tempos;
}

/// The least any reader pays: the file copied from the page cache in
/// 64 KiB reads, as quibrel reads it, and nothing more, against wc -l.
struct Chao {
  double dd_ms;
  double wc_ms;
};

Chao medir_o_chao(const fs::path& pasta, int rondas) {
  std::vector<double> dd, wc;
  for (int r = 0; r < rondas; ++r) {
    dd.push_back(correr({"dd", "if=DISCO.TXT", "of=/dev/null", "bs=64k", "status=none"}, pasta, "/dev/null", false).ms);
    wc.push_back(correr({"wc", "-l", "DISCO.TXT"}, pasta, "/dev/null", false).ms);
  }
  return {mediana(dd), mediana(wc)};
}

void imprimir_nativa(const std::vector<Linha>& linhas, const std::vector<Tempos>& tempos, int vezes, int rondas,
                     const Chao& chao) {
  std::printf("\nquibrel contra as referencias, %d rondas alternadas, medianas; %u nucleos\n\n", rondas,
              std::thread::hardware_concurrency());
  std::printf("| comando | quibrel (ms) | referencia | referencia (ms) | razao |\n|---|---|---|---|---|\n");
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const double q = tempos[i].por_comando(vezes);
    const double r = mediana(tempos[i].referencia);
    std::printf("| %s | %.1f | %s | %.1f | %.2f |\n", linhas[i].nome.c_str(), q, linhas[i].nome_da_referencia.c_str(),
                r, q / r);
  }
  std::printf("| (so ler o ficheiro: dd bs=64k of=/dev/null) | %.1f | wc -l do ficheiro | %.1f | %.2f |\n", chao.dd_ms,
              chao.wc_ms, chao.dd_ms / chao.wc_ms);
}

void imprimir_web(const std::vector<Linha>& linhas, const std::vector<Tempos>& web, int vezes_web,
                  const std::vector<Tempos>& nativa, int vezes, int rondas) {
  std::printf("\no modulo WebAssembly no node contra o programa nativo, %d rondas, medianas\n\n", rondas);
  std::printf("| comando | wasm no node (ms) | nativo (ms) | razao |\n|---|---|---|---|\n");
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const double w = web[i].por_comando(vezes_web);
    const double n = nativa[i].por_comando(vezes);
    std::printf("| %s | %.1f | %.1f | %.2f |\n", linhas[i].nome.c_str(), w, n, w / n);
  }
}

/// Peak memory of whole sessions that use every disk command.
void medir_memoria(const Opcoes& opcoes, const Listagens& listagens) {
  const fs::path guiao = opcoes.raiz / "sessao_completa";
  escrever(guiao, "cd \\" + listagens.grande.ultima.substr(3) + "\ndir\ncd NADA\nver\ndir /p\n\ncd \\\ndir\nsair\n");
  struct Memoria {
    std::string nome;
    fs::path pasta;
    std::size_t bytes;
  };
  std::vector<Memoria> memorias = {{"listagem de 2 MB", opcoes.raiz / "pequena", listagens.pequena.bytes},
                                   {"listagem de 206 MB", opcoes.raiz / "grande", listagens.grande.bytes}};
  if (opcoes.gigante) {
    Tamanho t;
    t.pastas = 4000000;
    std::cerr << "a gerar a listagem de 2 GB ...\n";
    const Marcos g = gerar(opcoes.raiz / "gigante", t);
    memorias.push_back({"listagem de 2 GB", opcoes.raiz / "gigante", g.bytes});
  }
  std::printf("\n| sessao inteira (CD, DIR, VER, DIR /P) | bytes | pico de RSS (KiB) |\n|---|---|---|\n");
  for (const Memoria& m : memorias) {
    long rss = 0;
    for (int r = 0; r < 3; ++r) rss = std::max(rss, correr({opcoes.quibrel}, m.pasta, guiao, false).rss_kb);
    std::printf("| %s | %zu | %ld |\n", m.nome.c_str(), m.bytes, rss);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto opcoes = ler_opcoes(argc, argv);
  if (!opcoes) {
    std::cerr << "uso: comparar QUIBREL [--pasta P] [--rondas R] [--gigante] [--web SITIO]\n";
    return 2;
  }
  const Listagens listagens = gerar_listagens(opcoes->raiz);
  const std::vector<Linha> linhas = linhas_a_medir(opcoes->raiz, listagens.grande);
  // Node's start-up and its copy of the listing move more than a native
  // start-up does: more commands per session keep its share small.
  constexpr int vezes = 5;
  constexpr int vezes_web = 20;
  const auto guioes = escrever_guioes(opcoes->raiz, linhas, vezes);
  // Into the page cache first.
  correr({"cat", "DISCO.TXT"}, opcoes->raiz / "grande", "/dev/null", false);
  correr({"cat", "DISCO.TXT", "esperado.txt"}, opcoes->raiz / "bloco", "/dev/null", false);

  std::cerr << "a medir (" << opcoes->rondas << " rondas) ...\n";
  const auto nativa = medir({opcoes->quibrel}, linhas, guioes, opcoes->rondas, true);
  const Chao chao = medir_o_chao(opcoes->raiz / "grande", opcoes->rondas);
  imprimir_nativa(linhas, nativa, vezes, opcoes->rondas, chao);
  if (opcoes->sitio) {
    std::cerr << "a medir o modulo WebAssembly no node ...\n";
    const Comando node = {"node", QUIBREL_CORRER_WASM, opcoes->sitio->string()};
    const auto web = medir(node, linhas, escrever_guioes(opcoes->raiz, linhas, vezes_web), opcoes->rondas, false);
    imprimir_web(linhas, web, vezes_web, nativa, vezes, opcoes->rondas);
  }
  medir_memoria(*opcoes, listagens);
  return 0;
}
