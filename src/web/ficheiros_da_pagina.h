#pragma once

#include <memory>

#include "ficheiros/ficheiros_dados.h"

namespace quibrel {

/// The data files of the module's working folder, where the page's worker
/// mounts the visitor's files; a search passes over the lines the worker
/// already knows hold none of the bytes it looks for.
std::unique_ptr<FicheirosDados> ficheiros_da_pagina();

}  // namespace quibrel
