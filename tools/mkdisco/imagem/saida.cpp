/*
 * Writes the output files under temporary names and renames them to their final ones at the end,
 * undoing the renames already done if one fails. `ConjuntoDeSaida` drives a run: its constructor
 * creates the files, `concluir` closes them and hands the pairs of names to
 * `RegistoDeTemporarios::renomear`, and its destructor removes the temporaries of a run that did
 * not finish. The registry's lists are shared with the thread that handles signals, so its methods
 * work on them under `trinco_`.
 */
#include "imagem/saida.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "comum/erro_fatal.h"
#include "comum/mensagens.h"

namespace quibrel::mkdisco {

namespace {

constexpr std::size_t tamanho_da_memoria = 1 << 16;

/// Sixteen hexadecimal digits from the kernel's random source, or nothing.
std::optional<std::string> parte_aleatoria() {
  // Eight bytes give the sixteen digits that `resto_de_outra_execucao` expects; the two must
  // change together, or leftovers are no longer recognised.
  std::array<unsigned char, 8> bytes{};
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
  static constexpr std::string_view hexa = "0123456789abcdef";
  std::string texto;
  for (const unsigned char byte : bytes) {
    texto += hexa[byte >> 4];
    texto += hexa[byte & 0xF];
  }
  return texto;
}

// A symbolic link to a folder is no folder here, and neither is a name that cannot be examined.
bool e_pasta(int pasta, const std::string& nome) {
  struct stat dados {};
  return fstatat(pasta, nome.c_str(), &dados, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(dados.st_mode);
}

}  // namespace

int RegistoDeTemporarios::criar(int pasta, std::string_view nome_final,
                                std::string& nome_temporario) {
  // Held from before the file exists until it is on record, so that `apagar_todos` cannot run in
  // between and miss it.
  const std::lock_guard<std::mutex> guarda(trinco_);
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    // Hidden, named after the file it becomes, and random, so that no one
    // who can write the folder can take the name first.
    const auto aleatoria = parte_aleatoria();
    if (!aleatoria) return -1;
    std::string nome = "." + std::string(nome_final) + "." + *aleatoria + ".tmp";
    const int descritor =
        openat(pasta, nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descritor >= 0) {
      // The record keeps the folder's descriptor, not a copy of it, so that descriptor must stay
      // open while the entry is listed.
      temporarios_.push_back(Temporario{pasta, nome});
      nome_temporario = std::move(nome);
      return descritor;
    }
    // Only a name already taken is worth another try.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

namespace {

/// What putting one file in place did, to undo it: an old file swapped to
/// the temporary name, or moved aside to `ao_lado`, or no old file.
enum class Feito { trocado, posto_ao_lado, novo };

std::string ao_lado(const std::string& temporario) { return temporario + ".antigo"; }

/// Puts `temporario` in the place of `final`; nothing, with errno, when it
/// cannot.
std::optional<Feito> por_no_lugar(int pasta, const std::string& temporario, const std::string& final) {
  // Swapped in one step, so that the old file stays until all are in place.
  if (renameat2(pasta, temporario.c_str(), pasta, final.c_str(), RENAME_EXCHANGE) == 0) return Feito::trocado;
  // Usually there is no old file to swap with. The plain rename still refuses to replace, so a
  // file that appears at this moment makes it fail instead of being lost; a missing temporary file
  // fails here too.
  if (errno == ENOENT) {
    if (renameat2(pasta, temporario.c_str(), pasta, final.c_str(), RENAME_NOREPLACE) == 0) return Feito::novo;
    if (errno != EINVAL) return std::nullopt;
  } else if (errno != EINVAL && errno != ENOSYS) {
    return std::nullopt;
  }
  // A file system that cannot swap: the old file goes aside first.
  const bool havia = renameat(pasta, final.c_str(), pasta, ao_lado(temporario).c_str()) == 0;
  // ENOENT only means that there was nothing to move aside.
  if (!havia && errno != ENOENT) return std::nullopt;
  if (renameat(pasta, temporario.c_str(), pasta, final.c_str()) == 0) {
    return havia ? Feito::posto_ao_lado : Feito::novo;
  }
  // Kept because putting the old file back may change errno.
  const int numero = errno;
  if (havia) renameat(pasta, ao_lado(temporario).c_str(), pasta, final.c_str());
  errno = numero;
  return std::nullopt;
}

/// Puts back, the last first, what the first `feitos` renames did.
void desfazer(int pasta, const std::vector<std::pair<std::string, std::string>>& pares,
              const std::vector<Feito>& feitos) {
  // Counts down without going below zero: two renames done give 1, then 0. The pair that failed is
  // not in `feitos`, as `por_no_lugar` leaves nothing of it to undo here.
  for (std::size_t i = feitos.size(); i-- > 0;) {
    const auto& [temporario, final] = pares[i];
    if (feitos[i] == Feito::trocado) {
      renameat2(pasta, temporario.c_str(), pasta, final.c_str(), RENAME_EXCHANGE);
    } else {
      // The new file returns to its temporary name, where the registry can still find and delete
      // it.
      renameat(pasta, final.c_str(), pasta, temporario.c_str());
      if (feitos[i] == Feito::posto_ao_lado) renameat(pasta, ao_lado(temporario).c_str(), pasta, final.c_str());
    }
  }
}

}  // namespace

int RegistoDeTemporarios::renomear(int pasta,
                                   const std::vector<std::pair<std::string, std::string>>& pares) {
  // Held over all the renames and their undoing. After a swap the temporary name holds the old
  // file, so an `apagar_todos` halfway through would delete the only copy of it.
  const std::lock_guard<std::mutex> guarda(trinco_);
  // Every final name is checked before the first rename: a folder in the
  // way would stop the run with some files new and some old.
  for (const auto& par : pares) {
    if (e_pasta(pasta, par.second)) return EISDIR;
  }
  std::vector<Feito> feitos;
  for (const auto& [temporario, final] : pares) {
    const auto feito = por_no_lugar(pasta, temporario, final);
    if (!feito) {
      const int numero = errno;
      desfazer(pasta, pares, feitos);
      return numero;
    }
    feitos.push_back(*feito);
  }
  // Old files are deleted only once every rename has worked, since nothing can be undone after
  // this.
  for (std::size_t i = 0; i < pares.size(); ++i) {
    const std::string& temporario = pares[i].first;
    if (feitos[i] == Feito::trocado) unlinkat(pasta, temporario.c_str(), 0);
    if (feitos[i] == Feito::posto_ao_lado) unlinkat(pasta, ao_lado(temporario).c_str(), 0);
    std::erase_if(temporarios_, [&](const Temporario& t) { return t.pasta == pasta && t.nome == temporario; });
  }
  return 0;
}

// Unlinks only a name still on record, so a second call, or one after `renomear` has succeeded,
// does nothing.
void RegistoDeTemporarios::apagar(int pasta, const std::string& nome_temporario) noexcept {
  const std::lock_guard<std::mutex> guarda(trinco_);
  for (auto it = temporarios_.begin(); it != temporarios_.end(); ++it) {
    if (it->pasta == pasta && it->nome == nome_temporario) {
      unlinkat(pasta, it->nome.c_str(), 0);
      temporarios_.erase(it);
      return;
    }
  }
}

void RegistoDeTemporarios::apagar_todos() noexcept {
  const std::lock_guard<std::mutex> guarda(trinco_);
  for (const auto& temporario : temporarios_) unlinkat(temporario.pasta, temporario.nome.c_str(), 0);
  temporarios_.clear();
  // After the files, because `rmdir` takes only an empty folder.
  apagar_pastas_sem_trinco();
}

// Outer folders must be added first: removal starts from the last, so "discos" followed by
// "discos/pen" loses "pen" first.
void RegistoDeTemporarios::juntar_pasta(std::string caminho) {
  const std::lock_guard<std::mutex> guarda(trinco_);
  pastas_.push_back(std::move(caminho));
}

void RegistoDeTemporarios::apagar_pastas() noexcept {
  const std::lock_guard<std::mutex> guarda(trinco_);
  apagar_pastas_sem_trinco();
}

// The caller must hold `trinco_`; locking it again here would be a second lock by the same thread,
// which `std::mutex` does not allow.
void RegistoDeTemporarios::apagar_pastas_sem_trinco() noexcept {
  // rmdir, which leaves a folder that something else has put files in.
  for (auto pasta = pastas_.rbegin(); pasta != pastas_.rend(); ++pasta) rmdir(pasta->c_str());
  pastas_.clear();
}

// Forgets the folders without removing them, so a later clean-up leaves them in place.
void RegistoDeTemporarios::manter_pastas() noexcept {
  const std::lock_guard<std::mutex> guarda(trinco_);
  pastas_.clear();
}

FicheiroDeSaida::FicheiroDeSaida(int descritor, std::string nome_final)
    : descritor_(descritor), nome_final_(std::move(nome_final)) {
  memoria_.reserve(tamanho_da_memoria);
}

// Text still in `memoria_` is dropped, not written: only `fechar` completes a file.
FicheiroDeSaida::~FicheiroDeSaida() {
  if (descritor_ >= 0) close(descritor_);
}

void FicheiroDeSaida::escrever(std::string_view bytes) {
  memoria_ += bytes;
  if (memoria_.size() >= tamanho_da_memoria) despejar();
}

void FicheiroDeSaida::despejar() {
  std::string_view resto = memoria_;
  while (!resto.empty()) {
    const ssize_t escritos = write(descritor_, resto.data(), resto.size());
    if (escritos < 0) {
      if (errno == EINTR) continue;
      throw ErroFatal(mensagens::nao_escreve(nome_final_, errno));
    }
    // `write` may take less than it was given: 4096 of 65536 bytes leave 61440 for the next turn.
    resto.remove_prefix(static_cast<std::size_t>(escritos));
  }
  memoria_.clear();
}

void FicheiroDeSaida::fechar() {
  despejar();
  const int descritor = descritor_;
  // Cleared before anything below can throw, so that the destructor does not close the descriptor
  // a second time.
  descritor_ = -1;
  // Forced to the disk before the rename, so that a crash right after it
  // cannot leave an empty file in place of the old one.
  const bool forcado = fdatasync(descritor) == 0 || errno == EINVAL;
  // Read before `close`, which may set errno itself. EINVAL above counts as success, for files
  // that cannot be synchronised.
  const int erro_de_forcar = errno;
  if (close(descritor) != 0 || !forcado) {
    throw ErroFatal(mensagens::nao_escreve(nome_final_, forcado ? errno : erro_de_forcar));
  }
}

Identificador FicheiroDeSaida::identificador() const {
  struct stat dados {};
  if (descritor_ < 0 || fstat(descritor_, &dados) != 0) return Identificador{0, 0};
  return Identificador{dados.st_dev, dados.st_ino};
}

ConjuntoDeSaida::ConjuntoDeSaida(RegistoDeTemporarios& registo, int pasta)
    : registo_(registo), pasta_(pasta) {
  for (const auto nome : nomes_finais) {
    std::string temporario;
    const int descritor = registo_.criar(pasta_, nome, temporario);
    if (descritor < 0) {
      const int numero = errno;
      // A constructor that throws gets no destructor call, so the temporaries made so far are
      // removed here.
      for (const auto& feito : temporarios_) registo_.apagar(pasta_, feito);
      throw ErroFatal(mensagens::nao_cria(nome, numero));
    }
    temporarios_.push_back(temporario);
    ficheiros_.push_back(std::make_unique<FicheiroDeSaida>(descritor, std::string(nome)));
  }
}

ConjuntoDeSaida::~ConjuntoDeSaida() {
  // Set only after all the renames, so an exception anywhere in `concluir` still leads to the
  // clean-up below.
  if (concluido_) return;
  ficheiros_.clear();
  for (const auto& temporario : temporarios_) registo_.apagar(pasta_, temporario);
}

std::vector<Identificador> ConjuntoDeSaida::identificadores() const {
  std::vector<Identificador> resultado;
  for (const auto& ficheiro : ficheiros_) resultado.push_back(ficheiro->identificador());
  return resultado;
}

void ConjuntoDeSaida::concluir(bool substituir) {
  // All are flushed and closed before the first rename, so a write error in the last file leaves
  // the old ones untouched.
  for (auto& ficheiro : ficheiros_) ficheiro->fechar();
  if (!substituir) {
    const auto existentes = ficheiros_existentes(pasta_);
    if (!existentes.empty()) {
      throw ErroFatal(mensagens::apareceu_entretanto(existentes.front()));
    }
  }
  std::vector<std::pair<std::string, std::string>> pares;
  // Pairs by position: the constructor filled `temporarios_` in the order of `nomes_finais`.
  for (std::size_t i = 0; i < nomes_finais.size(); ++i) {
    pares.emplace_back(temporarios_[i], std::string(nomes_finais[i]));
  }
  const int numero = registo_.renomear(pasta_, pares);
  if (numero != 0) {
    throw ErroFatal(mensagens::nao_poe_no_lugar(numero));
  }
  concluido_ = true;
}

namespace {

/// ".DISCO.TXT.0123456789abcdef.tmp" and the like.
bool resto_de_outra_execucao(std::string_view nome) {
  constexpr std::size_t digitos = 16;
  for (const auto final : nomes_finais) {
    const std::string inicio = "." + std::string(final) + ".";
    // The 4 is for ".tmp": with VER.TXT the beginning takes 9 characters, so only a name of 9 + 16
    // + 4 = 29 goes on.
    if (nome.size() != inicio.size() + digitos + 4 || !nome.starts_with(inicio) || !nome.ends_with(".tmp")) continue;
    const std::string_view meio = nome.substr(inicio.size(), digitos);
    if (meio.find_first_not_of("0123456789abcdef") == std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

// Returns how many were deleted, or 0 when another run holds the lock. The lock is not released
// here; it lasts as long as the caller's folder stays open.
std::size_t apagar_restos(int pasta) {
  // The lock goes with the descriptor: a killed run holds it no more.
  if (flock(pasta, LOCK_EX | LOCK_NB) != 0) return 0;
  // A separate opening, because `closedir` closes the descriptor it reads from and `pasta` must
  // stay open.
  const int copia = openat(pasta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copia < 0) return 0;
  DIR* leitor = fdopendir(copia);
  if (leitor == nullptr) {
    close(copia);
    return 0;
  }
  // Gathered before the first deletion, so that the folder does not change while it is being read.
  std::vector<std::string> restos;
  while (const dirent* entrada = readdir(leitor)) {
    if (resto_de_outra_execucao(entrada->d_name)) restos.emplace_back(entrada->d_name);
  }
  closedir(leitor);
  std::size_t apagados = 0;
  for (const auto& nome : restos) apagados += unlinkat(pasta, nome.c_str(), 0) == 0;
  return apagados;
}

std::vector<std::string> ficheiros_existentes(int pasta) {
  std::vector<std::string> resultado;
  for (const auto nome : nomes_finais) {
    struct stat dados {};
    // Any error but ENOENT counts as an existing file, and so does a link that leads nowhere: in
    // doubt the name is taken.
    if (fstatat(pasta, std::string(nome).c_str(), &dados, AT_SYMLINK_NOFOLLOW) == 0 ||
        errno != ENOENT) {
      resultado.emplace_back(nome);
    }
  }
  return resultado;
}

// Gives the first such name in the order of `nomes_finais`, even when several are folders.
std::optional<std::string_view> pasta_no_lugar(int pasta) {
  for (const auto nome : nomes_finais) {
    if (e_pasta(pasta, std::string(nome))) return nome;
  }
  return std::nullopt;
}

}  // namespace quibrel::mkdisco
