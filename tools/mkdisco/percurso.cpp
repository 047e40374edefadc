#include "percurso.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>

#include "descritor.h"
#include "erro_fatal.h"
#include "escritor.h"
#include "listagem/caixa.h"
#include "mensagens.h"

namespace quibrel::mkdisco {

namespace {

struct Entrada {
  std::string nome;
  std::string nome_dos;
  bool pasta = false;
  std::uint64_t tamanho = 0;
  std::time_t modificacao = 0;
  Identificador id{};
};

/// One folder on the way from the top to the current one.
struct Nivel {
  /// -1 while closed: only the deepest levels keep theirs open.
  int descritor = -1;
  /// Closes `descritor`, except for the top folder, which is the caller's.
  DescritorProprio dono;
  /// Its name in the folder above, to open it again from there.
  std::string nome;
  /// Set once it could not be opened again: its subfolders are not walked.
  bool perdido = false;
  std::string caminho_dos;
  std::string caminho_real;
  std::time_t modificacao = 0;
  Identificador id{};
  /// Its non-hidden subfolders, in listing order, still to walk from `proxima`.
  std::vector<Entrada> subpastas;
  std::size_t proxima = 0;
};

bool oculta(const Entrada& entrada) { return entrada.nome.starts_with('.'); }

/// Whether the shell's header test, which takes a-z for A-Z and nothing
/// else, tells the two names apart.
bool mesmo_nome_no_shell(std::string_view a, std::string_view b) {
  return igual_sem_caso(a, b);
}

/// DOS's order; names that it takes for one come together, first those
/// the shell takes for one, so that those stand side by side.
bool antes_na_listagem(const Entrada& a, const Entrada& b) {
  if (const int ordem = comparar_na_ordem_dos(a.nome_dos, b.nome_dos); ordem != 0) return ordem < 0;
  if (!mesmo_nome_no_shell(a.nome_dos, b.nome_dos)) return antes_sem_caso(a.nome_dos, b.nome_dos);
  return a.nome < b.nome;
}

std::string juntar_real(std::string_view pai, std::string_view nome) {
  std::string resultado(pai);
  if (!resultado.ends_with('/')) resultado += '/';
  resultado += nome;
  return resultado;
}

/// Opens the folder `nome` of the folder `pai`, and tells its id; -1 with
/// errno when it cannot be opened.
int abrir_pasta(int pai, const std::string& nome, Identificador& id) {
  const int descritor = openat(pai, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat dados {};
  if (descritor >= 0 && fstat(descritor, &dados) == 0) id = Identificador{dados.st_dev, dados.st_ino};
  return descritor;
}

/// The same, when the folder must still be the one it was: ESTALE when
/// another took its place.
int abrir_de_novo(int pai, const std::string& nome, const Identificador& id) {
  Identificador aberto{};
  const int descritor = abrir_pasta(pai, nome, aberto);
  if (descritor < 0 || aberto == id) return descritor;
  close(descritor);
  errno = ESTALE;
  return -1;
}

LinhaDeEntrada linha_de(const Entrada& entrada) {
  return LinhaDeEntrada{data_local(entrada.modificacao), entrada.pasta, entrada.tamanho,
                        entrada.nome_dos};
}

class Fotografo {
 public:
  Fotografo(const std::vector<Identificador>& a_ignorar, Destino& disco, Destino& discoh,
            Relatorio& relatorio)
      : a_ignorar_(a_ignorar),
        disco_(disco),
        discoh_(discoh),
        relatorio_(relatorio),
        utf8_(Codificacao::utf8) {}

  void fotografar(int pasta, std::string_view caminho, const Volume& volume,
                  std::uint64_t bytes_livres);

 private:
  void percorrer(int pasta, std::string_view caminho, char unidade);
  /// The next subfolder of `pai`, its blocks written; whether to walk it.
  /// `descritor_do_pai` is -1 when `pai` is lost: the subfolder then gets
  /// the block of a folder that could not be read.
  bool entrar(Nivel& pai, int descritor_do_pai, Nivel& nivel);
  /// Loop guard: a folder mounted inside itself would never end.
  bool dentro_de_si(const Nivel& nivel) const;
  /// The open descriptor of the level `indice` of the walk, opened again
  /// from the nearest open level above it when it was closed; -1 when it
  /// can no longer be, which is reported once.
  int descritor_de(std::size_t indice);
  /// Closes the descriptors of the levels nearest the top, but the top's,
  /// until `maximo_de_pastas_abertas` at most are open: a tree of any depth
  /// is walked within a small limit of open files.
  void limitar_descritores();
  std::vector<Entrada> ler_entradas(int descritor, const std::string& caminho_real);
  void escrever_blocos(const Nivel& nivel, std::vector<Entrada>& entradas, const Nivel* pai);
  /// A name changed in its entry line is changed in `entradas` too, for the
  /// folder's own path.
  void escrever_entradas(EscritorDeListagem& escritor, const Nivel& nivel,
                         std::vector<Entrada>& entradas, bool ocultas);
  /// The visible folders of `entradas` become the ones the walk enters next.
  void guardar_subpastas(Nivel& nivel, std::vector<Entrada>& entradas);
  void avisar_nomes_repetidos(const Nivel& nivel);

  const std::vector<Identificador>& a_ignorar_;
  EscritorDeListagem disco_;
  EscritorDeListagem discoh_;
  Relatorio& relatorio_;
  Conversor utf8_;
  std::vector<Nivel> pilha_;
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
      if (errno != 0) relatorio_.erro(mensagens::nao_le_toda_a_pasta(caminho_real, errno));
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
  std::sort(entradas.begin(), entradas.end(), antes_na_listagem);
  return entradas;
}

void Fotografo::escrever_entradas(EscritorDeListagem& escritor, const Nivel& nivel,
                                  std::vector<Entrada>& entradas, bool ocultas) {
  for (auto& entrada : entradas) {
    if (oculta(entrada) != ocultas) continue;
    EntradaEscrita escrita = escritor.escrever_entrada(linha_de(entrada));
    if (escrita.partida) {
      relatorio_.aviso(mensagens::nome_partido(juntar_real(nivel.caminho_real, entrada.nome)));
    }
    entrada.nome_dos = std::move(escrita.nome);
  }
  escritor.fechar_bloco();
}

void Fotografo::escrever_blocos(const Nivel& nivel, std::vector<Entrada>& entradas, const Nivel* pai) {
  const std::size_t comprimento = cabecalho(nivel.caminho_dos).size();
  if (comprimento >= pedaco_do_shell) {
    relatorio_.aviso(mensagens::cabecalho_longo(nivel.caminho_real, comprimento, pedaco_do_shell));
  }
  if (disco_.abrir_bloco(nivel.caminho_dos)) {
    relatorio_.aviso(mensagens::nome_partido(nivel.caminho_real));
  }
  if (pai != nullptr) {
    disco_.escrever_entrada(LinhaDeEntrada{data_local(nivel.modificacao), true, 0, "."});
    disco_.escrever_entrada(LinhaDeEntrada{data_local(pai->modificacao), true, 0, ".."});
  }
  escrever_entradas(disco_, nivel, entradas, false);

  if (std::any_of(entradas.begin(), entradas.end(), oculta)) {
    // Its header was broken, and named, in DISCO.TXT already.
    discoh_.abrir_bloco(nivel.caminho_dos);
    escrever_entradas(discoh_, nivel, entradas, true);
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
    if (mesmo_nome_no_shell(nivel.subpastas[i].nome_dos, nivel.subpastas[i - 1].nome_dos)) {
      relatorio_.aviso(mensagens::mesmo_nome(
          juntar_real(nivel.caminho_real, nivel.subpastas[i - 1].nome), nivel.subpastas[i].nome));
    }
  }
}

bool Fotografo::dentro_de_si(const Nivel& nivel) const {
  return std::any_of(pilha_.begin(), pilha_.end(),
                     [&](const Nivel& acima) { return acima.id == nivel.id; });
}

int Fotografo::descritor_de(std::size_t indice) {
  if (pilha_[indice].descritor >= 0 || pilha_[indice].perdido) return pilha_[indice].descritor;
  std::size_t aberto = indice;
  while (pilha_[aberto].descritor < 0) --aberto;
  for (std::size_t i = aberto + 1; i <= indice; ++i) {
    Nivel& nivel = pilha_[i];
    nivel.descritor = abrir_de_novo(pilha_[i - 1].descritor, nivel.nome, nivel.id);
    nivel.dono = DescritorProprio(nivel.descritor);
    if (nivel.descritor < 0) {
      relatorio_.erro(mensagens::nao_volta_a_pasta(nivel.caminho_real, errno));
      for (std::size_t abaixo = i; abaixo <= indice; ++abaixo) pilha_[abaixo].perdido = true;
      return -1;
    }
  }
  limitar_descritores();
  return pilha_[indice].descritor;
}

void Fotografo::limitar_descritores() {
  std::size_t abertos = static_cast<std::size_t>(
      std::count_if(pilha_.begin() + 1, pilha_.end(), [](const Nivel& nivel) { return nivel.descritor >= 0; }));
  for (std::size_t i = 1; abertos > maximo_de_pastas_abertas && i < pilha_.size(); ++i) {
    if (pilha_[i].descritor < 0) continue;
    pilha_[i].dono = DescritorProprio();
    pilha_[i].descritor = -1;
    --abertos;
  }
}

bool Fotografo::entrar(Nivel& pai, int descritor_do_pai, Nivel& nivel) {
  const Entrada& subpasta = pai.subpastas[pai.proxima++];
  nivel.nome = subpasta.nome;
  nivel.caminho_dos = caminho_dentro(pai.caminho_dos, subpasta.nome_dos);
  nivel.caminho_real = juntar_real(pai.caminho_real, subpasta.nome);
  nivel.modificacao = subpasta.modificacao;
  nivel.id = subpasta.id;
  ++pastas_lidas_;

  std::vector<Entrada> entradas;
  if (dentro_de_si(nivel)) {
    relatorio_.aviso(mensagens::pasta_dentro_de_si(nivel.caminho_real));
  } else if (descritor_do_pai >= 0) {
    nivel.descritor = abrir_pasta(descritor_do_pai, nivel.nome, nivel.id);
    nivel.dono = DescritorProprio(nivel.descritor);
    if (nivel.descritor < 0) {
      relatorio_.erro(mensagens::nao_abre_pasta(nivel.caminho_real, errno));
    } else {
      entradas = ler_entradas(nivel.descritor, nivel.caminho_real);
    }
  }
  // A folder that could not be read still gets its block, with "." and
  // "..", so the tree stays whole at the prompt.
  escrever_blocos(nivel, entradas, &pai);
  relatorio_.progresso(pastas_lidas_, entradas_lidas_);
  if (nivel.descritor < 0) return false;
  guardar_subpastas(nivel, entradas);
  return !nivel.subpastas.empty();
}

void Fotografo::percorrer(int pasta, std::string_view caminho, char unidade) {
  Nivel raiz;
  raiz.descritor = pasta;
  raiz.caminho_dos = std::string(1, unidade) + ":\\";
  raiz.caminho_real = caminho;
  struct stat dados {};
  if (fstat(pasta, &dados) == 0) {
    raiz.modificacao = dados.st_mtim.tv_sec;
    raiz.id = Identificador{dados.st_dev, dados.st_ino};
  }
  auto entradas = ler_entradas(pasta, raiz.caminho_real);
  ++pastas_lidas_;
  escrever_blocos(raiz, entradas, nullptr);
  guardar_subpastas(raiz, entradas);
  pilha_.push_back(std::move(raiz));

  while (!pilha_.empty()) {
    Nivel& pai = pilha_.back();
    if (pai.proxima == pai.subpastas.size()) {
      pilha_.pop_back();
      continue;
    }
    const int descritor_do_pai = descritor_de(pilha_.size() - 1);
    Nivel nivel;
    if (entrar(pilha_.back(), descritor_do_pai, nivel)) {
      pilha_.push_back(std::move(nivel));
      limitar_descritores();
    }
  }
}

void Fotografo::fotografar(int pasta, std::string_view caminho, const Volume& volume,
                           std::uint64_t bytes_livres) {
  disco_.escrever_volume(volume);
  discoh_.escrever_volume(volume);
  percorrer(pasta, caminho, volume.unidade);
  relatorio_.apagar_progresso();
  disco_.escrever_totais(bytes_livres);
  discoh_.escrever_totais(bytes_livres);
}

}  // namespace

std::uint64_t bytes_livres(int pasta) {
  struct statvfs dados {};
  if (fstatvfs(pasta, &dados) != 0) throw ErroFatal(mensagens::nao_le_sistema_de_ficheiros(errno));
  return static_cast<std::uint64_t>(dados.f_bavail) * dados.f_frsize;
}

void fotografar_pasta(int pasta, std::string_view caminho, const Volume& volume,
                      std::uint64_t bytes_livres, const std::vector<Identificador>& a_ignorar,
                      Destino& disco, Destino& discoh, Relatorio& relatorio) {
  Fotografo fotografo(a_ignorar, disco, discoh, relatorio);
  fotografo.fotografar(pasta, caminho, volume, bytes_livres);
}

}  // namespace quibrel::mkdisco
