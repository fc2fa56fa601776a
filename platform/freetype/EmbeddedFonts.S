/* The two faces the text renderer draws with, built into the executable. The build passes their
   paths (PIBO_HEAVY_FONT, PIBO_MONO_FONT) and rebuilds this file when they change. */
#ifdef _WIN32
    .section .rdata,"dr"
#define FACE_SYMBOL(name) .global name
#else
    .section .rodata
#define FACE_SYMBOL(name) .global name; .type name, @object
#endif
    .balign 16
    FACE_SYMBOL(pibo_heavy_face)
pibo_heavy_face:
    .incbin PIBO_HEAVY_FONT
    .global pibo_heavy_face_end
pibo_heavy_face_end:

    .balign 16
    FACE_SYMBOL(pibo_mono_face)
pibo_mono_face:
    .incbin PIBO_MONO_FONT
    .global pibo_mono_face_end
pibo_mono_face_end:

#ifndef _WIN32
    .section .note.GNU-stack,"",@progbits
#endif
