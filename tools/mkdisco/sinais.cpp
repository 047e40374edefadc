#include "sinais.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace quibrel::mkdisco {

namespace {

sigset_t sinais_vigiados() {
  sigset_t conjunto;
  sigemptyset(&conjunto);
  sigaddset(&conjunto, SIGINT);
  sigaddset(&conjunto, SIGTERM);
  sigaddset(&conjunto, SIGHUP);
  sigaddset(&conjunto, SIGQUIT);
  // How the destructor wakes the thread.
  sigaddset(&conjunto, SIGUSR1);
  return conjunto;
}

}  // namespace

GuardaDeSinais::GuardaDeSinais(RegistoDeTemporarios& registo) : registo_(registo) {
  // A closed stderr must give EPIPE, and a file over the size limit EFBIG,
  // not end the run with files left.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  const sigset_t conjunto = sinais_vigiados();
  pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
  vigia_ = std::thread([this] { esperar(); });
}

GuardaDeSinais::~GuardaDeSinais() {
  a_terminar_ = true;
  pthread_kill(vigia_.native_handle(), SIGUSR1);
  vigia_.join();
}

void GuardaDeSinais::esperar() {
  const sigset_t conjunto = sinais_vigiados();
  for (;;) {
    int sinal = 0;
    if (sigwait(&conjunto, &sinal) != 0) continue;
    if (sinal == SIGUSR1) {
      if (a_terminar_) return;
      continue;
    }
    registo_.apagar_todos();
    _exit(128 + sinal);
  }
}

}  // namespace quibrel::mkdisco
