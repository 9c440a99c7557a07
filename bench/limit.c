// SPDX-FileCopyrightText: 2026 The zelvor_1 authors
//
// SPDX-License-Identifier: MIT

/* The limit: the least any program can do for the same job, on x86_64
 * Linux. It has no C library and no start-up code: the kernel enters
 * _start, which makes the same system calls as zelvor_1 (two signals
 * ignored, five writes, status 1 on the first refused) through the syscall
 * instruction itself, and exits. */
enum { Sys_Write = 1, Sys_Rt_Sigaction = 13, Sys_Exit_Group = 231 };
enum { Sig_Pipe = 13, Sig_Xfsz = 25 };

/* The kernel's own sigaction record, not the C library's. */
struct kernel_sigaction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)(void);
  unsigned long mask;
};

static long system_call(long number, long first, long second, long third, long fourth) {
  register long fourth_register __asm__("r10") = fourth;
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(first), "S"(second), "d"(third), "r"(fourth_register)
                   : "rcx", "r11", "memory");
  return result;
}

static int put(const char* text, long length) {
  return system_call(Sys_Write, 1, (long)text, length, 0) == length;
}

static void ignore(int signal) {
  const struct kernel_sigaction ignored = {.handler = (void (*)(int))1}; /* SIG_IGN */
  system_call(Sys_Rt_Sigaction, signal, (long)&ignored, 0, sizeof ignored.mask);
}

int limit_main(void);

int limit_main(void) {
  ignore(Sig_Pipe);
  ignore(Sig_Xfsz);
  if (!put("Zelvor_1: ", 10) || !put("Zelvor_2: ", 10) || !put("Zelvor_3_1: ", 12) ||
      !put("Zelvor_3: ", 10) || !put("\n", 1)) {
    return 1;
  }
  return 0;
}

/* The stack is as the kernel left it, aligned for the call. */
__asm__(
    ".globl _start\n"
    "_start:\n"
    "  xor %ebp, %ebp\n"
    "  call limit_main\n"
    "  mov %eax, %edi\n"
    "  mov $231, %eax\n" /* exit_group */
    "  syscall\n"
    "  hlt\n");
