#include "percurso.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "descritor.h"
#include "erro_fatal.h"
#include "linhas.h"
#include "mensagens.h"

namespace quibrel::mkdisco {

namespace {

struct Entrada {
  std::string nome;
  std::string nome_dos;
  /// nome_dos in upper case: entries are listed in its order.
  std::string chave;
  bool pasta = false;
  std::uint64_t tamanho = 0;
  std::time_t modificacao = 0;
  Identificador id{};
};

/// One folder on the way from the top to the current one.
struct Nivel {
  int descritor = -1;
  /// Closes `descritor`, except for the top folder, which is the caller's.
  DescritorProprio dono;
  std::string caminho_dos;
  std::string caminho_real;
  std::time_t modificacao = 0;
  Identificador id{};
  /// Its non-hidden subfolders, in listing order, still to walk from `proxima`.
  std::vector<Entrada> subpastas;
  std::size_t proxima = 0;
};

bool oculta(const Entrada& entrada) { return entrada.nome.starts_with('.'); }

std::string juntar_dos(std::string_view pai, std::string_view nome) {
  std::string resultado(pai);
  if (!resultado.ends_with('\\')) resultado += '\\';
  resultado += nome;
  return resultado;
}

std::string juntar_real(std::string_view pai, std::string_view nome) {
  std::string resultado(pai);
  if (!resultado.ends_with('/')) resultado += '/';
  resultado += nome;
  return resultado;
}

class Fotografo {
 public:
  Fotografo(const Volume& volume, const std::vector<Identificador>& a_ignorar, Destino& disco,
            Destino& discoh, Relatorio& relatorio)
      : volume_(volume),
        a_ignorar_(a_ignorar),
        disco_(disco),
        discoh_(discoh),
        relatorio_(relatorio),
        utf8_(Codificacao::utf8) {}

  Fotografia fotografar(int pasta, std::string_view caminho);

 private:
  std::vector<Entrada> ler_entradas(int descritor, const std::string& caminho_real);
  void escrever_blocos(const Nivel& nivel, const std::vector<Entrada>& entradas, bool raiz,
                       std::time_t modificacao_do_pai);
  void escrever_entradas(Destino& destino, const std::vector<Entrada>& entradas, bool ocultas,
                         Contagem& contagem);
  /// The visible folders of `entradas` become the ones the walk enters next.
  void guardar_subpastas(Nivel& nivel, std::vector<Entrada>& entradas);
  void avisar_nomes_repetidos(const Nivel& nivel);

  const Volume& volume_;
  const std::vector<Identificador>& a_ignorar_;
  Destino& disco_;
  Destino& discoh_;
  Relatorio& relatorio_;
  Conversor utf8_;
  Fotografia total_;
  std::uint64_t pastas_lidas_ = 0;
  std::uint64_t entradas_lidas_ = 0;
};

std::vector<Entrada> Fotografo::ler_entradas(int descritor, const std::string& caminho_real) {
  std::vector<Entrada> entradas;
  const int copia = fcntl(descritor, F_DUPFD_CLOEXEC, 0);
  DIR* leitura = copia < 0 ? nullptr : fdopendir(copia);
  if (leitura == nullptr) {
    const int numero = errno;
    if (copia >= 0) close(copia);
    relatorio_.erro(mensagens::nao_le_pasta(caminho_real, numero));
    return entradas;
  }
  for (;;) {
    errno = 0;
    const dirent* registo = readdir(leitura);
    if (registo == nullptr) {
      if (errno != 0) {
        relatorio_.erro(mensagens::nao_le_toda_a_pasta(caminho_real, errno));
      }
      break;
    }
    const std::string_view nome = registo->d_name;
    if (nome == "." || nome == "..") continue;
    struct stat dados {};
    if (fstatat(descritor, registo->d_name, &dados, AT_SYMLINK_NOFOLLOW) != 0) {
      relatorio_.erro(mensagens::nao_le(juntar_real(caminho_real, nome), errno));
      continue;
    }
    const Identificador id{dados.st_dev, dados.st_ino};
    if (std::find(a_ignorar_.begin(), a_ignorar_.end(), id) != a_ignorar_.end()) continue;
    Entrada entrada;
    entrada.nome = nome;
    entrada.nome_dos = nome_em_cp860(utf8_, nome);
    entrada.chave = maiusculas_cp860(entrada.nome_dos);
    entrada.pasta = S_ISDIR(dados.st_mode);
    // Links are listed with their own size and special files as empty: the
    // tool never follows nor opens them.
    if (S_ISREG(dados.st_mode) || S_ISLNK(dados.st_mode)) {
      entrada.tamanho = static_cast<std::uint64_t>(dados.st_size);
    }
    entrada.modificacao = dados.st_mtim.tv_sec;
    entrada.id = id;
    entradas.push_back(std::move(entrada));
    if (++entradas_lidas_ % 1024 == 0) relatorio_.progresso(pastas_lidas_, entradas_lidas_);
  }
  closedir(leitura);
  std::sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
    if (a.chave != b.chave) return a.chave < b.chave;
    return a.nome < b.nome;
  });
  return entradas;
}

void Fotografo::escrever_entradas(Destino& destino, const std::vector<Entrada>& entradas,
                                  bool ocultas, Contagem& contagem) {
  Contagem do_bloco;
  for (const auto& entrada : entradas) {
    if (oculta(entrada) != ocultas) continue;
    if (entrada.pasta) {
      escrever_linha(destino, linha_de_pasta(entrada.modificacao, entrada.nome_dos));
      ++do_bloco.pastas;
    } else {
      escrever_linha(destino,
                     linha_de_ficheiro(entrada.modificacao, entrada.tamanho, entrada.nome_dos));
      ++do_bloco.ficheiros;
      do_bloco.bytes += entrada.tamanho;
    }
  }
  escrever_linha(destino, linha_de_resumo(do_bloco.ficheiros, do_bloco.bytes));
  escrever_linha(destino, "");
  contagem.ficheiros += do_bloco.ficheiros;
  contagem.bytes += do_bloco.bytes;
  contagem.pastas += do_bloco.pastas;
}

void Fotografo::escrever_blocos(const Nivel& nivel, const std::vector<Entrada>& entradas,
                                bool raiz, std::time_t modificacao_do_pai) {
  const std::string linha_de_cabecalho = cabecalho(nivel.caminho_dos);
  if (linha_de_cabecalho.size() >= pedaco_do_shell) {
    relatorio_.aviso(mensagens::cabecalho_longo(nivel.caminho_real, linha_de_cabecalho.size(),
                                                pedaco_do_shell - 1));
  }
  escrever_linha(disco_, linha_de_cabecalho);
  escrever_linha(disco_, "");
  if (!raiz) {
    escrever_linha(disco_, linha_de_pasta(nivel.modificacao, "."));
    escrever_linha(disco_, linha_de_pasta(modificacao_do_pai, ".."));
  }
  escrever_entradas(disco_, entradas, false, total_.visiveis);

  if (std::any_of(entradas.begin(), entradas.end(), oculta)) {
    escrever_linha(discoh_, linha_de_cabecalho);
    escrever_linha(discoh_, "");
    escrever_entradas(discoh_, entradas, true, total_.ocultos);
  }
}

void Fotografo::guardar_subpastas(Nivel& nivel, std::vector<Entrada>& entradas) {
  for (auto& entrada : entradas) {
    if (entrada.pasta && !oculta(entrada)) nivel.subpastas.push_back(std::move(entrada));
  }
  avisar_nomes_repetidos(nivel);
}

void Fotografo::avisar_nomes_repetidos(const Nivel& nivel) {
  for (std::size_t i = 1; i < nivel.subpastas.size(); ++i) {
    if (nivel.subpastas[i].chave == nivel.subpastas[i - 1].chave) {
      relatorio_.aviso(mensagens::mesmo_nome(
          juntar_real(nivel.caminho_real, nivel.subpastas[i - 1].nome), nivel.subpastas[i].nome));
    }
  }
}

Fotografia Fotografo::fotografar(int pasta, std::string_view caminho) {
  for (Destino* destino : {&disco_, &discoh_}) {
    escrever_volume(*destino, primeira_linha_de_volume(volume_.unidade, volume_.rotulo),
                    segunda_linha_de_volume(volume_.serie));
  }

  std::vector<Nivel> pilha;
  {
    Nivel raiz;
    raiz.descritor = pasta;
    raiz.caminho_dos = std::string(1, volume_.unidade) + ":\\";
    raiz.caminho_real = caminho;
    struct stat dados {};
    if (fstat(pasta, &dados) == 0) {
      raiz.modificacao = dados.st_mtim.tv_sec;
      raiz.id = Identificador{dados.st_dev, dados.st_ino};
    }
    auto entradas = ler_entradas(pasta, raiz.caminho_real);
    ++pastas_lidas_;
    escrever_blocos(raiz, entradas, true, 0);
    guardar_subpastas(raiz, entradas);
    pilha.push_back(std::move(raiz));
  }

  while (!pilha.empty()) {
    Nivel& pai = pilha.back();
    if (pai.proxima == pai.subpastas.size()) {
      pilha.pop_back();
      continue;
    }
    const Entrada& subpasta = pai.subpastas[pai.proxima++];
    Nivel nivel;
    nivel.caminho_dos = juntar_dos(pai.caminho_dos, subpasta.nome_dos);
    nivel.caminho_real = juntar_real(pai.caminho_real, subpasta.nome);
    nivel.modificacao = subpasta.modificacao;
    nivel.id = subpasta.id;
    const std::time_t modificacao_do_pai = pai.modificacao;
    ++pastas_lidas_;

    std::vector<Entrada> entradas;
    const bool repetida = std::any_of(pilha.begin(), pilha.end(),
                                      [&](const Nivel& acima) { return acima.id == nivel.id; });
    if (repetida) {
      // A folder mounted inside itself: walking it would never end.
      relatorio_.aviso(mensagens::pasta_dentro_de_si(nivel.caminho_real));
    } else {
      nivel.descritor = openat(pai.descritor, subpasta.nome.c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      nivel.dono = DescritorProprio(nivel.descritor);
      if (nivel.descritor < 0) {
        relatorio_.erro(mensagens::nao_abre_pasta(nivel.caminho_real, errno));
      } else {
        entradas = ler_entradas(nivel.descritor, nivel.caminho_real);
      }
    }
    // A folder that could not be read still gets its block, with "." and
    // "..", so the tree stays whole at the prompt.
    escrever_blocos(nivel, entradas, false, modificacao_do_pai);
    relatorio_.progresso(pastas_lidas_, entradas_lidas_);
    if (nivel.descritor < 0) continue;
    guardar_subpastas(nivel, entradas);
    if (nivel.subpastas.empty()) continue;
    pilha.push_back(std::move(nivel));
  }
  relatorio_.apagar_progresso();

  for (auto [destino, contagem] : {std::pair{&disco_, total_.visiveis}, std::pair{&discoh_, total_.ocultos}}) {
    escrever_linha(*destino, titulo_dos_totais);
    escrever_linha(*destino, linha_de_resumo(contagem.ficheiros, contagem.bytes));
    escrever_linha(*destino, linha_de_pastas(contagem.pastas, volume_.bytes_livres));
    escrever_linha(*destino, "");
  }
  return total_;
}

std::string cortar_rotulo(std::string rotulo) {
  if (rotulo.size() > maximo_do_rotulo) rotulo.resize(maximo_do_rotulo);
  return rotulo;
}

}  // namespace

std::string rotulo_por_omissao(Conversor& utf8, std::string_view caminho) {
  while (caminho.size() > 1 && caminho.ends_with('/')) caminho.remove_suffix(1);
  const auto barra = caminho.rfind('/');
  const std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
  return cortar_rotulo(maiusculas_cp860(nome_em_cp860(utf8, nome)));
}

std::string rotulo_dado(Conversor& utf8, std::string_view texto) {
  return cortar_rotulo(nome_em_cp860(utf8, texto));
}

void ler_sistema_de_ficheiros(int pasta, Volume& volume) {
  struct statvfs dados {};
  if (fstatvfs(pasta, &dados) != 0) {
    throw ErroFatal(mensagens::nao_le_sistema_de_ficheiros(errno));
  }
  // The id may be 64 bits wide; a DOS serial holds 32.
  const auto id = static_cast<std::uint64_t>(dados.f_fsid);
  volume.serie = static_cast<std::uint32_t>(id ^ (id >> 32));
  volume.bytes_livres = static_cast<std::uint64_t>(dados.f_bavail) * dados.f_frsize;
}

Fotografia fotografar_pasta(int pasta, std::string_view caminho, const Volume& volume,
                            const std::vector<Identificador>& a_ignorar, Destino& disco,
                            Destino& discoh, Relatorio& relatorio) {
  Fotografo fotografo(volume, a_ignorar, disco, discoh, relatorio);
  return fotografo.fotografar(pasta, caminho);
}

}  // namespace quibrel::mkdisco
