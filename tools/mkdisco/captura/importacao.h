#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "captura/captura.h"
#include "captura/contas.h"
#include "comum/conversao.h"
#include "comum/destino.h"
#include "imagem/escritor.h"
#include "captura/exame.h"
#include "captura/linhas_da_captura.h"
#include "comum/relatorio.h"
#include "comum/volume.h"

namespace quibrel::mkdisco {

/// What is read of a file (its characters, for UTF-16) that shows neither a
/// volume line nor a header before it is refused as no capture.
inline constexpr std::uint64_t maximo_sem_estrutura = 1 << 20;

/// Turns the text a DIR /S printed into a listing in the layout and the
/// language of a folder's picture, read twice, a piece at a time: first
/// examined whole (`examinar`), which decides how its lines are read (see
/// ExameDaCaptura), then read (`alimentar`): the volume, the headers, the
/// entries (their names, sizes, dates and times carried over), each
/// block's summary and the totals, counted again. Only the first drive's
/// blocks are kept, each once.
class Importador {
 public:
  /// `nome` names the capture in the messages given to `relatorio`;
  /// `unidade`, when given, is the drive's letter the picture is written
  /// with, in place of the first header's; `unidade_exigida`, when given,
  /// the only drive the capture may be of.
  Importador(std::optional<int> pagina_de_codigo, std::optional<char> unidade, Destino& destino,
             Relatorio& relatorio, std::string_view nome, std::optional<char> unidade_exigida = std::nullopt);
  ~Importador();
  Importador(const Importador&) = delete;
  Importador& operator=(const Importador&) = delete;

  /// The first reading. Throws ErroFatal once more than
  /// `maximo_sem_estrutura` bytes came without a volume line or a header,
  /// or for what is no DIR.
  void examinar(std::string_view bytes);
  /// The second reading, of the same bytes.
  void alimentar(std::string_view bytes);
  /// Whether the capture ended at a Ctrl-Z, in the reading under way:
  /// nothing after it is read.
  bool acabou() const;
  /// Ends the capture: its last block, then the totals. Throws ErroFatal
  /// when it held neither a volume line nor a header.
  void terminar();

  /// What the capture said, once `terminar` has run.
  const Volume& volume() const { return volume_; }
  std::uint64_t bytes_livres() const { return bytes_livres_; }

 private:
  enum class Estado { fora_de_bloco, em_bloco, a_saltar };

  /// A first header too long for the fifth line, held until the first
  /// entry's date can date the blocks of the folders above it.
  struct CabecalhoPendente {
    std::string path;
    std::string chave;
    std::uint64_t linha = 0;
    std::uint64_t comprimento = 0;
  };

  /// A header seen: where, and its bytes in the capture (nothing for the
  /// folders above a first one too long, which stand for any).
  struct Visto {
    std::uint64_t linha = 0;
    std::optional<std::size_t> bruto;
  };

  void decidir();
  void ler_linha(const LinhaBruta& bruta);
  bool da_rede(std::string& path);
  /// `perdeu_letras`: whether code page 860 lacked some of its letters.
  void tratar(std::string_view linha, bool terminada, bool perdeu_letras);
  /// What the line is where it stands: a header or a serial number known
  /// by its shape only is one only where DIR writes them.
  LinhaDaCaptura ler_no_sitio(std::string_view linha);
  void contar_letras_perdidas(const LinhaDaCaptura& lida, bool perdeu_letras);
  void tratar_lida(const LinhaDaCaptura& lida, std::string_view linha);
  void sair_do_bloco();
  void tratar_volume(const LinhaDeVolume& lido);
  void tratar_cabecalho(std::string_view path);
  void tratar_entrada(const LinhaDeEntradaLida& entrada);
  void tratar_bytes_livres(const LinhaDeBytesLivres& livres);
  void escrever_volume();
  /// `comprimento`: of the header line in the capture, for the messages.
  void abrir_bloco(std::string path, const std::string& chave, std::uint64_t linha,
                   std::uint64_t comprimento);
  void abrir_pendente(const Data& data);
  void fechar_bloco();
  /// The path in the picture: with the letter written, and the names
  /// that had to change.
  std::string traduzir(std::string_view path) const;

  std::optional<int> pagina_de_codigo_;
  std::optional<char> unidade_escrita_;
  std::optional<char> unidade_exigida_;
  EscritorDeListagem escritor_;
  Relatorio& relatorio_;
  std::string nome_;

  // Bytes into lines, twice.
  ExameDaCaptura exame_;
  CortadorDeLinhas linhas_do_exame_;
  std::optional<LeituraDaCaptura> leitura_;
  CortadorDeLinhas linhas_;
  std::unique_ptr<Conversor> conversor_;
  /// The current line's bytes in the capture.
  std::string_view bruta_;
  /// What the current line lost past `maximo_da_linha_importada`.
  std::uint64_t excesso_da_linha_ = 0;
  std::uint64_t numero_da_linha_ = 0;

  // Lines into blocks.
  Estado estado_ = Estado::fora_de_bloco;
  bool anterior_vazia_ = true;
  bool anterior_resumo_ = false;
  std::optional<LinhaDeResumo> ultimo_resumo_;
  bool houve_volume_ = false;
  bool houve_serie_ = false;
  bool volume_escrito_ = false;
  bool houve_cabecalho_ = false;
  /// "File Not Found": a DIR that found nothing, as one of hidden files may.
  bool nada_encontrado_ = false;
  /// Whether the last header is of the picture's drive: what follows
  /// another drive's blocks (their totals) says nothing of the picture.
  bool da_unidade_ = false;
  /// The drive of the first header, the only one kept.
  char unidade_ = 0;
  Volume volume_;
  std::uint64_t bytes_livres_ = 0;
  bool bytes_livres_lidos_ = false;
  std::optional<CabecalhoPendente> pendente_;
  /// The current block's path, in the picture and as the shell compares
  /// the capture's.
  std::string caminho_do_bloco_;
  std::string chave_do_bloco_;
  /// Headers seen, by a hash of the path as the shell compares it (a few
  /// bytes each, however long the paths).
  std::unordered_map<std::size_t, Visto> vistos_;
  /// The network share that stands for the drive's root.
  std::optional<std::string> partilha_;
  /// Folders whose name had to change, by their path in the capture.
  std::map<std::string, std::string> mudados_;

  // What is said at the end.
  ContasDaCaptura contas_;
  bool inteira_ = false;
};

}  // namespace quibrel::mkdisco
