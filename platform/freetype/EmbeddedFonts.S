/* The two faces the text renderer draws with, built into the executable. The build passes their
   paths (PIBO_HEAVY_FONT, PIBO_MONO_FONT) and rebuilds this file when they change. */
    .section .rodata
    .balign 16
    .global pibo_heavy_face
    .type pibo_heavy_face, @object
pibo_heavy_face:
    .incbin PIBO_HEAVY_FONT
    .global pibo_heavy_face_end
pibo_heavy_face_end:

    .balign 16
    .global pibo_mono_face
    .type pibo_mono_face, @object
pibo_mono_face:
    .incbin PIBO_MONO_FONT
    .global pibo_mono_face_end
pibo_mono_face_end:

    .section .note.GNU-stack,"",@progbits
