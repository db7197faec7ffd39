ov_date_formats.ddmmyy = 'dd/mm/yy';
