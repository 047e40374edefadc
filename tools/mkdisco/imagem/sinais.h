#pragma once

#include <atomic>
#include <thread>

#include "imagem/saida.h"

namespace quibrel::mkdisco {

/// While it lives, every signal sent to the process whose default is to
/// end it (SIGINT, SIGTERM, SIGHUP, SIGUSR2, SIGALRM, the real-time ones...)
/// is taken by a thread of its own, which removes the temporary files and
/// ends the process with status 128 + the signal's number; SIGPIPE and SIGXFSZ are
/// ignored, so that a closed stderr or a file over the size limit is an
/// error of the write, with the usual clean-up. Made before any other
/// thread, since it blocks those signals for the threads that follow.
class GuardaDeSinais {
 public:
  explicit GuardaDeSinais(RegistoDeTemporarios& registo);
  ~GuardaDeSinais();
  GuardaDeSinais(const GuardaDeSinais&) = delete;
  GuardaDeSinais& operator=(const GuardaDeSinais&) = delete;

 private:
  void esperar();

  RegistoDeTemporarios& registo_;
  std::atomic<bool> a_terminar_{false};
  std::thread vigia_;
};

}  // namespace quibrel::mkdisco
