# vig_seh_call for i386: an exception-registration record linked into fs:[0] around one call.
# The handler stores the exception code, unwinds the frames above the record with RtlUnwind and
# resumes in this frame at .Lrecover with the saved stack and frame pointers.
#
# int __cdecl vig_seh_call(int (*fn)(void*), void* context, DWORD* code, int* result)
#
# Registration record (on the stack, lowest address first):
#   +0 next record   +4 handler   +8 resume esp   +12 resume ebp   +16 resume eip   +20 code pointer

    .text
    .globl _vig_seh_call
    .def _vig_seh_call; .scl 2; .type 32; .endef
_vig_seh_call:
    push %ebp
    mov %esp, %ebp
    push %ebx
    push %esi
    push %edi
    pushl 16(%ebp)
    pushl $.Lrecover
    push %ebp
    sub $4, %esp
    pushl $_vig_seh_handler
    pushl %fs:0
    mov %esp, 8(%esp)
    mov %esp, %fs:0
    pushl 12(%ebp)
    call *8(%ebp)
    add $4, %esp
    mov 20(%ebp), %ecx
    mov %eax, (%ecx)
    mov $1, %eax
    jmp .Lunlink
.Lrecover:
    xor %eax, %eax
.Lunlink:
    mov (%esp), %ecx
    mov %ecx, %fs:0
    add $24, %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret

# EXCEPTION_DISPOSITION __cdecl handler(EXCEPTION_RECORD*, void* frame, CONTEXT*, void*)
    .def _vig_seh_handler; .scl 3; .type 32; .endef
_vig_seh_handler:
    mov 4(%esp), %eax
    # EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND: nothing to do while frames are unwound.
    testl $6, 4(%eax)
    jnz .Lsearch
    mov 8(%esp), %edx
    mov 20(%edx), %ecx
    mov (%eax), %eax
    mov %eax, (%ecx)
    mov 8(%esp), %edx
    mov 4(%esp), %eax
    pushl $0
    push %eax
    pushl $0
    push %edx
    call _RtlUnwind@16
    mov 8(%esp), %edx
    mov 8(%edx), %esp
    mov 12(%edx), %ebp
    jmp *16(%edx)
.Lsearch:
    mov $1, %eax
    ret

