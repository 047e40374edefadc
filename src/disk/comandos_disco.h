#pragma once

#include "shell/shell.h"

namespace quibrel {

/// CD with an argument: the line as typed, before it is upper-cased.
void entrar_num_directorio(Shell& shell);
/// CD.., and the fall-back after a failed CD: drops the last name of `path`.
void retroceder_um_directorio(Shell& shell);
/// CD C:\ : the root of the current drive, without reading any file.
void ir_para_a_raiz(Shell& shell);
/// DIR, with /P and /AH anywhere in the line.
void ver_directoria(Shell& shell);
/// VER: the information text, then the listing's totals.
void versao_do_os(Shell& shell);

}  // namespace quibrel
