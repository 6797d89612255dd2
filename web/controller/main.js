// Entry of the booth's interface script. The controller wires itself here.
document.documentElement.dataset.interface = 'loaded';
