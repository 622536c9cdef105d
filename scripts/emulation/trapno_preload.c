/* Preloaded into every emulated 32-bit process of the test root.

   The CPU emulator delivers fault signals with the trap number of the signal frame left at -1.
   32-bit Wine picks the exception code from that number: an access violation would come out as an
   illegal instruction, and guard pages would never fire. This library wraps sigaction so that the
   fault signals first reach a small handler that fills in the trap number the processor gives for
   that signal and si_code, then calls the handler Wine asked for. A frame that already carries a
   trap number is left alone.

   Built freestanding with "gcc -m32" (the machine has no 32-bit C headers); the layouts below are
   those of the i386 Linux ABI. No TLS and no stack protector: the handler may run while a segment
   register points at Wine's thread block. */

#define RTLD_NEXT ((void *)-1l)
void *dlsym(void *module, const char *name);

enum { SIGILL = 4, SIGTRAP = 5, SIGBUS = 7, SIGFPE = 8, SIGSEGV = 11, SIGNAL_COUNT = 65 };
enum { SA_SIGINFO = 4 };
enum { SI_KERNEL = 0x80, BUS_ADRALN = 1, FPE_INTDIV = 1, FPE_INTOVF = 2, TRAP_TRACE = 2 };
/* x86 exception vectors */
enum { T_DIVIDE = 0, T_TRCTRAP = 1, T_BPTFLT = 3, T_OFLOW = 4, T_PRIVINFLT = 6, T_PROTFLT = 13,
       T_PAGEFLT = 14, T_ARITHTRAP = 16, T_ALIGNFLT = 17 };
/* ucontext_t: uc_flags, uc_link, uc_stack (12 bytes), then mcontext's gregs; REG_TRAPNO is 12 */
enum { GREGS_OFFSET = 20, REG_TRAPNO = 12 };

struct siginfo_head {
  int signo, error, code;
};

typedef void (*info_handler)(int, struct siginfo_head *, void *);

struct user_sigaction {
  void *handler;
  unsigned long mask[32];
  int flags;
  void (*restorer)(void);
};

typedef int (*sigaction_fn)(int, const struct user_sigaction *, struct user_sigaction *);

/* The handler Wine installed, per signal. */
static void *volatile wine_handler[SIGNAL_COUNT];

static int is_fault_signal(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE || sig == SIGTRAP;
}

static int trap_number(int sig, int code) {
  switch (sig) {
    case SIGSEGV: return code == SI_KERNEL ? T_PROTFLT : T_PAGEFLT;
    case SIGBUS: return code == BUS_ADRALN ? T_ALIGNFLT : T_PAGEFLT;
    case SIGILL: return T_PRIVINFLT;
    case SIGFPE: return code == FPE_INTDIV ? T_DIVIDE : code == FPE_INTOVF ? T_OFLOW : T_ARITHTRAP;
    default: return code == TRAP_TRACE ? T_TRCTRAP : T_BPTFLT;
  }
}

static void fill_trap_number(int sig, struct siginfo_head *info, void *ucontext) {
  int *gregs = (int *)((char *)ucontext + GREGS_OFFSET);
  if (gregs[REG_TRAPNO] == -1) gregs[REG_TRAPNO] = trap_number(sig, info->code);
  ((info_handler)wine_handler[sig])(sig, info, ucontext);
}

int sigaction(int sig, const struct user_sigaction *act, struct user_sigaction *old) {
  static sigaction_fn next;
  if (next == 0) next = (sigaction_fn)dlsym(RTLD_NEXT, "sigaction");
  int wrapped = is_fault_signal(sig);
  void *previous = wrapped ? wine_handler[sig] : 0;
  struct user_sigaction copy;
  /* 0 and 1 are SIG_DFL and SIG_IGN */
  if (wrapped && act != 0 && (act->flags & SA_SIGINFO) && (unsigned long)act->handler > 1) {
    copy = *act;
    wine_handler[sig] = act->handler;
    copy.handler = (void *)fill_trap_number;
    act = &copy;
  }
  int result = next(sig, act, old);
  if (result == 0 && old != 0 && old->handler == (void *)fill_trap_number) old->handler = previous;
  return result;
}
