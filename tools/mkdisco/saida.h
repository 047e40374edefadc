#pragma once

#include <sys/types.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "destino.h"
#include "listagem/listagem.h"

namespace quibrel::mkdisco {

inline constexpr std::array<std::string_view, 3> nomes_finais = {nome_disco, nome_disco_oculto,
                                                                 nome_ver};

/// Device and inode of a file, to know it again in the walk.
struct Identificador {
  dev_t dispositivo;
  ino_t inode;
  bool operator==(const Identificador&) const = default;
};

/// The temporary files that exist right now. Shared with the thread that
/// waits for the signals that would end the tool (sinais.h), which removes
/// them before the tool exits;
/// creating, renaming and removing them all happen under one lock, so an
/// interruption sees either the temporary files or the finished ones.
class RegistoDeTemporarios {
 public:
  /// Creates a new empty file beside `nome_final` in the folder `pasta`.
  /// Returns its descriptor, or -1 with errno set.
  int criar(int pasta, std::string_view nome_final, std::string& nome_temporario);
  /// Renames every pair (temporary, final) in `pasta`, all under the lock,
  /// all or none: a rename that fails puts back the files already replaced.
  /// Returns the errno of that rename (EISDIR for a final name that is a
  /// folder), or 0.
  int renomear(int pasta, const std::vector<std::pair<std::string, std::string>>& pares);
  /// Removes the given temporary file, if still registered.
  void apagar(int pasta, const std::string& nome_temporario) noexcept;
  /// Removes every registered file, then the registered folders; for the
  /// interruption.
  void apagar_todos() noexcept;
  /// A folder made for the output, removed with the files by an
  /// interruption or by `apagar_pastas`, unless `manter_pastas` came first.
  void juntar_pasta(std::string caminho);
  /// Removes the registered folders, the last made first, when empty.
  void apagar_pastas() noexcept;
  void manter_pastas() noexcept;

 private:
  void apagar_pastas_sem_trinco() noexcept;

  struct Temporario {
    int pasta;
    std::string nome;
  };
  std::mutex trinco_;
  std::vector<Temporario> temporarios_;
  std::vector<std::string> pastas_;
};

/// One file being written: a buffer and a descriptor. Throws ErroFatal when
/// the disk refuses the bytes.
class FicheiroDeSaida : public Destino {
 public:
  FicheiroDeSaida(int descritor, std::string nome_final);
  ~FicheiroDeSaida() override;
  FicheiroDeSaida(const FicheiroDeSaida&) = delete;
  FicheiroDeSaida& operator=(const FicheiroDeSaida&) = delete;

  void escrever(std::string_view bytes) override;
  /// Writes what is left, forces it to the disk and closes the file.
  void fechar();
  Identificador identificador() const;

 private:
  void despejar();

  int descritor_;
  std::string nome_final_;
  std::string memoria_;
};

/// DISCO.TXT, DISCOH.TXT and VER.TXT as temporary files in the output
/// folder, renamed into place by `concluir`. Until then the old files stay
/// as they were; a set destroyed without `concluir` leaves no trace.
class ConjuntoDeSaida {
 public:
  /// Throws ErroFatal when a temporary file cannot be made.
  ConjuntoDeSaida(RegistoDeTemporarios& registo, int pasta);
  ~ConjuntoDeSaida();
  ConjuntoDeSaida(const ConjuntoDeSaida&) = delete;
  ConjuntoDeSaida& operator=(const ConjuntoDeSaida&) = delete;

  Destino& disco() { return *ficheiros_[0]; }
  Destino& discoh() { return *ficheiros_[1]; }
  Destino& ver() { return *ficheiros_[2]; }
  std::vector<Identificador> identificadores() const;

  /// Closes the three and puts them in place. Without `substituir`, a final
  /// file that appeared meanwhile stops it. Throws ErroFatal.
  void concluir(bool substituir);

 private:
  RegistoDeTemporarios& registo_;
  int pasta_;
  std::vector<std::string> temporarios_;
  std::vector<std::unique_ptr<FicheiroDeSaida>> ficheiros_;
  bool concluido_ = false;
};

/// The final names that already exist in `pasta`.
std::vector<std::string> ficheiros_existentes(int pasta);

/// The first final name that is a folder in `pasta`, which no file can replace.
std::optional<std::string_view> pasta_no_lugar(int pasta);

}  // namespace quibrel::mkdisco
