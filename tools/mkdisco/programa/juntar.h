#pragma once

// --juntar: a shelf of disks in one picture. Each disk (a picture, a capture
// or a folder) becomes a top folder named after its volume label, so that
// CD \PEN enters it; its headers move under that folder, and the totals,
// its hidden listing's included, are added up.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comum/descritor.h"
#include "programa/juntar_mensagens.h"
#include "comum/linhas.h"
#include "programa/opcoes.h"
#include "comum/relatorio.h"
#include "imagem/saida.h"
#include "comum/volume.h"

namespace quibrel::mkdisco {

/// One disk's picture, open for reading; a descriptor is -1 for a file the
/// picture does not have. A picture made for the join is already unlinked:
/// nothing of it is left behind, whatever stops the run.
struct DiscoDaEstante {
  std::string origem;
  DescritorProprio disco;
  DescritorProprio discoh;
  DescritorProprio ver;
};

/// How a disk's picture came out of a run of the tool.
enum class Imagem { feita, incompleta, nao_feita };
/// A run of the tool with these arguments (a folder or a capture, then
/// "-o" and the temporary folder).
using FazerImagem = std::function<Imagem(std::span<const std::string_view> argumentos)>;

/// Opens every disk of `opcoes`, in their order: a folder that holds a
/// DISCO.TXT is a picture; another folder is pictured and a file imported
/// first, by `fazer`, into a temporary folder that `temporarios` knows of
/// until it is gone. Throws ErroFatal when a disk cannot be had; a disk
/// with entries left out is told to `relatorio` as an error.
std::vector<DiscoDaEstante> abrir_estante(const Opcoes& opcoes, const FazerImagem& fazer,
                                          RegistoDeTemporarios& temporarios, Relatorio& relatorio);

/// What the shelf's lines are made with.
struct Prateleira {
  Volume volume;
  /// The date of the disks' folders in the root.
  Data data;
};

/// The label that the first volume line of a listing names (" O volume na
/// unidade C é PEN"); empty when it names none.
std::string rotulo_da_linha(std::string_view linha);

/// The folder names of disks with these labels: the label, or "DISCO"
/// without one, with a backslash made "_", and "~2", "~3"... after it when an
/// earlier disk has the name (a-z case aside, as CD compares).
std::vector<std::string> nomes_das_pastas(const std::vector<std::string>& rotulos);

/// Writes the shelf's DISCO.TXT, DISCOH.TXT and the disks' lines of VER.TXT;
/// returns those lines (code page 860), one per disk, after one that says
/// what the picture is.
std::vector<std::string> juntar_estante(std::vector<DiscoDaEstante>& discos, const Prateleira& prateleira,
                                        ConjuntoDeSaida& saida, Relatorio& relatorio);

}  // namespace quibrel::mkdisco
