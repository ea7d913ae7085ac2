# vig_seh_call for x86-64: what a compiler emits for __try/__except around one call.
# The unwind information names __C_specific_handler with a one-entry scope table. Its filter,
# vig_seh_filter, finds the caller's code pointer in this frame and stores the exception code there,
# because the code is not handed on through the unwind; the unwind then lands on .Ltarget.
#
# int vig_seh_call(int (*fn)(void*) rcx, void* context rdx, DWORD* code r8, int* result r9)

    .text
    .globl vig_seh_call
    .def vig_seh_call; .scl 2; .type 32; .endef
    .seh_proc vig_seh_call
vig_seh_call:
    push %rsi
    .seh_pushreg %rsi
    push %rdi
    .seh_pushreg %rdi
    sub $56, %rsp
    .seh_stackalloc 56
    .seh_endprologue
    # [rsp+32]: the code pointer, read by the filter relative to the establisher frame (rsp here).
    mov %r8, 32(%rsp)
    mov %r9, %rdi
    mov %rcx, %rax
    mov %rdx, %rcx
.Lbegin:
    call *%rax
    nop
.Lend:
    mov %eax, (%rdi)
    mov $1, %eax
    jmp .Ldone
.Ltarget:
    xor %eax, %eax
.Ldone:
    add $56, %rsp
    pop %rdi
    pop %rsi
    ret
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1
    .rva .Lbegin, .Lend, vig_seh_filter, .Ltarget
    .text
    .seh_endproc
