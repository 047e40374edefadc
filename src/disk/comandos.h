#pragma once

#include <string>
#include <string_view>

#include "disk/estado_shell.h"

// The handlers of the commands that read the listing (CD, DIR, VER), each
// handed the Shell state and the line, and the test and target of a CD line, which Tab
// completion shares. The shell's own handlers are in shell/comandos.h.
namespace quibrel {

/// CD followed by a blank or a backslash, before the line is upper-cased.
bool e_cd_com_argumento(std::string_view comando);
/// Where the target of such a CD line leads from `path`, before any file
/// is read.
std::string path_tentada(std::string path, std::string_view comando);

/// CD with an argument: `linha` as typed.
void entrar_num_directorio(Shell& shell, std::string_view linha);
/// CD.., and the fall-back after a failed CD: drops the last name of `path`.
void retroceder_um_directorio(Shell& shell, std::string_view linha);
/// CD C:\ : the root of the current drive, without reading any file.
void ir_para_a_raiz(Shell& shell);
/// DIR, with /P and /AH anywhere in `linha`, which is upper-cased.
void ver_directoria(Shell& shell, std::string_view linha);
/// VER: the information text, then the listing's totals.
void versao_do_os(Shell& shell, std::string_view linha);

}  // namespace quibrel
