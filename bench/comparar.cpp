// comparar QUIBREL [--pasta P] [--rondas R] [--gigante]
// Builds synthetic listings in P, then times quibrel's commands against grep
// and cat over the same files, alternating them, and prints a table. The
// shell waits 1 s at start-up, so a command's time is that of a session with
// K such commands less that of a session without them, divided by K.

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
#include <string>
#include <thread>
#include <vector>

#include "gerador.h"

namespace {

namespace fs = std::filesystem;
using quibrel::bench::Gerador;
using quibrel::bench::Marcos;
using quibrel::bench::Tamanho;

struct Medida {
  double ms;
  long rss_kb;
};

/// Runs `argv` in `pasta` with `entrada` as standard input; its output goes
/// into a pipe that this process drains, or to /dev/null.
Medida correr(const std::vector<std::string>& argv, const fs::path& pasta, const fs::path& entrada,
              bool para_um_pipe) {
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

Marcos gerar(const fs::path& pasta, const Tamanho& tamanho, std::size_t bloco_unico = 0) {
  fs::create_directories(pasta);
  std::ofstream saida(pasta / "DISCO.TXT", std::ios::binary);
  Gerador gerador(saida, tamanho);
  Marcos marcos = bloco_unico ? gerador.gerar_bloco_unico(bloco_unico) : gerador.gerar();
  escrever(pasta / "VER.TXT", "Quibrel 1.0\r\nListagem sint\x82" "tica\r\n");
  return marcos;
}

std::string repetir(const std::string& linha, int vezes) {
  std::string texto;
  for (int i = 0; i < vezes; ++i) texto += linha;
  return texto;
}

/// One row: a quibrel session with `vezes` commands against one without
/// them, and the reference command, each run once per round.
struct Linha {
  std::string nome;
  fs::path pasta;
  std::string antes;    // lines both sessions start with
  std::string comando;  // the command timed
  std::vector<std::string> referencia;
  std::string nome_da_referencia;
  bool pipe = false;
  std::vector<double> quibrel{}, base{}, ref{};
  long rss_kb = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "uso: comparar QUIBREL [--pasta P] [--rondas R] [--gigante]\n";
    return 2;
  }
  const std::string quibrel = fs::absolute(argv[1]).string();
  fs::path raiz = "bench-dados";
  int rondas = 7;
  bool gigante = false;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pasta" && i + 1 < argc) raiz = argv[++i];
    else if (a == "--rondas" && i + 1 < argc) rondas = std::max(1, std::atoi(argv[++i]));
    else if (a == "--gigante") gigante = true;
  }
  raiz = fs::absolute(raiz);
  constexpr int vezes = 5;

  std::cerr << "a gerar as listagens em " << raiz << " ...\n";
  const Marcos grande = gerar(raiz / "grande", Tamanho{});
  Tamanho pequeno;
  pequeno.pastas = 4000;
  const Marcos pequena = gerar(raiz / "pequena", pequeno);
  Tamanho bloco_crlf;
  gerar(raiz / "bloco", bloco_crlf, 1000000);
  {
    // What DIR writes of that block is the same listing with LF ends.
    Tamanho lf;
    lf.crlf = false;
    std::ofstream saida(raiz / "bloco" / "esperado.txt", std::ios::binary);
    Gerador(saida, lf).gerar_bloco_unico(1000000);
  }

  const std::string cabecalho_ultimo = "Direct\xA2rio de " + grande.ultima;
  const std::vector<std::string> grep_cabecalho = {"grep", "-c", "-F", "-i", cabecalho_ultimo, "DISCO.TXT"};
  std::vector<Linha> linhas = {
      {"CD para o ultimo cabecalho", raiz / "grande", "",
       "cd \\" + grande.ultima.substr(3) + "\n", grep_cabecalho, "grep -c -F -i <cabecalho>"},
      {"CD para pasta inexistente", raiz / "grande", "", "cd NADA\n", grep_cabecalho,
       "grep -c -F -i <cabecalho>"},
      {"DIR de uma pasta perto do fim", raiz / "grande", "cd \\" + grande.perto_do_fim.substr(3) + "\n",
       "dir\n", grep_cabecalho, "grep -c -F -i <cabecalho>"},
      {"VER (totais no fim)", raiz / "grande", "", "ver\n",
       {"grep", "-c", "-F", "Total de ficheiros listados:", "DISCO.TXT"}, "grep -c -F <totais>"},
      {"DIR de um bloco de 1.000.000 linhas, num pipe", raiz / "bloco", "", "dir\n", {"cat", "esperado.txt"},
       "cat dos mesmos bytes", true},
  };
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    Linha& l = linhas[i];
    escrever(raiz / ("base" + std::to_string(i)), l.antes + "sair\n");
    escrever(raiz / ("guiao" + std::to_string(i)), l.antes + repetir(l.comando, vezes) + "sair\n");
  }
  const fs::path nada = "/dev/null";
  // Into the page cache first.
  correr({"cat", "DISCO.TXT"}, raiz / "grande", nada, false);
  correr({"cat", "DISCO.TXT", "esperado.txt"}, raiz / "bloco", nada, false);

  std::cerr << "a medir (" << rondas << " rondas) ...\n";
  for (int r = 0; r < rondas; ++r) {
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      Linha& l = linhas[i];
      const fs::path guiao = raiz / ("guiao" + std::to_string(i));
      const fs::path base = raiz / ("base" + std::to_string(i));
      auto medir_quibrel = [&] {
        const Medida m = correr({quibrel}, l.pasta, guiao, l.pipe);
        l.quibrel.push_back(m.ms);
        l.rss_kb = std::max(l.rss_kb, m.rss_kb);
        l.base.push_back(correr({quibrel}, l.pasta, base, l.pipe).ms);
      };
      auto medir_ref = [&] { l.ref.push_back(correr(l.referencia, l.pasta, nada, l.pipe).ms); };
      // Alternate which goes first, so neither always meets a warmer machine.
      if (r % 2 == 0) {
        medir_quibrel();
        medir_ref();
      } else {
        medir_ref();
        medir_quibrel();
      }
    }
  }

  // Peak memory of whole sessions that use every disk command.
  const std::string sessao_completa =
      "cd \\" + grande.ultima.substr(3) + "\ndir\ncd NADA\nver\ndir /p\n\ncd \\\ndir\nsair\n";
  escrever(raiz / "sessao_completa", sessao_completa);
  struct Memoria {
    std::string nome;
    fs::path pasta;
    std::size_t bytes;
  };
  std::vector<Memoria> memorias = {{"listagem de 2 MB", raiz / "pequena", pequena.bytes},
                                   {"listagem de 206 MB", raiz / "grande", grande.bytes}};
  if (gigante) {
    Tamanho t;
    t.pastas = 4000000;
    std::cerr << "a gerar a listagem de 2 GB ...\n";
    const Marcos g = gerar(raiz / "gigante", t);
    memorias.push_back({"listagem de 2 GB", raiz / "gigante", g.bytes});
  }

  std::printf("\nquibrel contra as referencias, %d rondas alternadas, medianas; %u nucleos\n\n", rondas,
              std::thread::hardware_concurrency());
  std::printf("| comando | quibrel (ms) | referencia | referencia (ms) | razao |\n|---|---|---|---|---|\n");
  for (const Linha& l : linhas) {
    const double q = (mediana(l.quibrel) - mediana(l.base)) / vezes;
    const double r = mediana(l.ref);
    std::printf("| %s | %.1f | %s | %.1f | %.2f |\n", l.nome.c_str(), q, l.nome_da_referencia.c_str(), r, q / r);
  }
  std::printf("\n| sessao inteira (CD, DIR, VER, DIR /P) | bytes | pico de RSS (KiB) |\n|---|---|---|\n");
  for (const Memoria& m : memorias) {
    long rss = 0;
    for (int r = 0; r < 3; ++r) rss = std::max(rss, correr({quibrel}, m.pasta, raiz / "sessao_completa", false).rss_kb);
    std::printf("| %s | %zu | %ld |\n", m.nome.c_str(), m.bytes, rss);
  }
  return 0;
}
